#include "documents/types/document_type_parameters.h"

#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameter_lines.h"
#include "documents/types/document_types.h"
#include "documents/types/installed_services.h"
#include "documents/types/last_used_choices.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/values/field_queries.h"

#include <QDir>
#include <QFileInfo>

#include <variant>
#include <vector>

namespace qo {

QString NomeDocumento = QStringLiteral("Preventivo");
double SpeseBolliIniz;
double SpeseVarieIniz;
double TrasportoIniz;
double IvaSpeseVarieIniz;
double IvaTrasportoIniz;
double IvaSpeseBolliIniz;
double QuantitaIniz = 1.0;
bool NotaCreditoIniz;
bool IvaPerCassaIniz;
int DocumentoElettronicoIniz;
double IvaPredefinitaDoc;
bool NumeroAlfanumerico = true;
bool InizializzaNumero = true;
int VariazioneNumero;
int AnnoVariazioneNumero;
QString PrefissoNumero;
QString SuffissoNumero;
int ControlloProgressione = 2;
bool ControlloBuchiNumerazione;
int ControlloPartitaIva = 2;
bool ControlloDuplicati;
int CriterioDuplicati;
bool DuplicatiAnnoPrecedente;
QString NomeDatoAggiuntivo[34];
QString RispostaDatoAggiuntivo[34];
bool AvvisaDatoAggiuntivo[34];
bool BloccaDatiAggiuntivi;
int RigaPagamentiDatiAgg;
int CampoNomeModulo;
int TipoScontoDettaglio = 1;
int GruppiScontoQuantita = 2;
double ScontoGruppo1;
double ScontoGruppo2;
double ScontoGruppo3;
double ScontoGruppo4;
int DigitaFinoA = 6;
bool DigitaDescrizione;
int GestioneColli;
QString FormulaPrezzo;
bool FormulaPrezzoOk;
QString FormulaQuantita;
bool FormulaQuantitaOk;
QString FormulaQuantitaUM;
QString UMFormulaQuantita;
bool FormulaQuantitaUMOk;
bool CalcolaColonneAggiuntive;
int MagazzinoTipo;
QString PrefissoLotto = QStringLiteral("Lotto");
bool LottoInDescrizione;
bool LottoAutomatico;
int ColonnaLotto;
bool ProdottiGaranzia;
QString UMGaranzia = QStringLiteral("**");
QString TestoGaranzia;
bool StampaParziali;
bool RigaVuotaAzzeraParziale = false;
QString CodiceParziale;
int LunghezzaCodiceParziale;
bool SegnalaGiacenzaNegativa;
bool AumentaRigheDettaglio;
bool ArticoliNuoviSenzaCodice;
int OrdineDettaglio;
bool NumeroDocInColonna;
int ColonnaNumeroDoc;
int ColonnaPuntoVendita;
bool SommaQuantitaColonna1;
int RaggruppamentoArticoli;
bool RaggruppaConDescrizione;
bool RaggruppaSenzaMisure;
int GestioneCauzioni;
bool ScrittaResi;
bool ResiDaCauzioni;
int QuotaBeniSignificativi;
bool EliminaRigheCodiceQta0;
bool EliminaRigheSenzaCodiceQta0;
bool EliminaRigheVuote;
int LarghezzaDescrizione = 60;
QString TestoQuantita;
QString TestoColliDoc;
QString FormulaColonna[13];
bool OrdineColonnePers;
QString OrdineColonne;
bool GestioneRitenuta = true;
double PercRitenuta;
double PercContributi;
double IvaContributi = 22.0;
int CassaPrevidenza;
bool RitenutaSuIvaNegativa = true;
bool RitenutaSuPercImponibile;
double PercImponibileRitenuta;
bool ScadenzarioRitenuta;
int CodScadenzaRitenuta = 4;
int CodScadenzaFornitori = 2;
int SpeseVarieConai;
bool ArticoliConai;
bool BolliAutomatici;
double BolliPermille;
double BolliSpesaAggiuntiva;
QString BolliFraseChiave;
bool BolliConSpese;
bool BolliPerScadenza;
int ModificaTrasferiti;
bool BloccaDifferitoImmediato;
int ImmediatoDifferito;
bool CercaClienteCodice;
bool RicercaRapidaFornitore;
QString CodiceRicercaRapida;
bool DuplicaSuBollettario;
int BollettarioDuplica;
int MostraAvvisi;
int FasiLavorazione;
bool GestioneNoteDoc;
bool MostraNoteDoc;
bool GestioneVuoti;
bool GestioneFirma;
int GiorniConsegna;
int GestioneListiniPers;
int AggiornaListiniPers;
bool ListiniSoloInStampa;
QString TestoEvaso;
QString TestoEvasi;
bool ConversioneOk = true;
QString ModuloStampa1 = QStringLiteral("Preventivo Def");
QString ModuloStampa2 = QStringLiteral("-");
QString ModuloStampa3 = QStringLiteral("-");
QString ModuloStampa4 = QStringLiteral("-");
QString ModuloStampa5 = QStringLiteral("-");
QString ModuloStampa6 = QStringLiteral("-");
int ModuloPredefinito = 1;
int ModuliDaStampare;
bool Modulo1Differite2Immediate;
bool Modulo6RitenutaAcconto = true;
int NumeroCopie = 1;
int PdfAutomatico;
bool OmettiDescrizioniUguali;
bool EvidenziaScontoMerce;
bool SoloTotaliInStampa;
bool ContabEstrattoConto;
bool ContabMagazzino;
bool ContabScadenzario;
bool ContabPrimaNota;
bool MagazzinoComeFattura;
bool MagazzinoSoloImmediate;
bool ContabilizzaInStampa = true;
bool ContabilizzaInPdf = true;
bool ContabilizzaInMail = true;
bool ContabilizzaInPec;
int CategoriaPrimaNota;
int RiferimentoPrimaNota;
QString TestoDestinazione1;
QString TestoDestinazione2;
QString TestoDestinazione3;
QString TestoDestinazione4;
int OrdineRiepilogo;
bool RaggruppaArticoliTrasf;
int RiferimentiTrasf = 1;
int RigaRiferimentiTrasf = 1;
int DatiAggiuntiviTrasf;
bool RaggruppaDestinatari;
bool SoloNumeroTrasf;
QString SuffissoFileEdi;
bool DestinazioneInFE;
QString DatiPagamentoFE = QStringLiteral("SSSS");
bool PesoConaiInFE;
bool PecCcOk;
bool PecCcnOk;
QString PecCc;
QString PecCcn;
bool PecCcCliente;
int ColonnaFEDataInizio;
int ColonnaFEDataFine;
int ColonnaFERifAmm;
int ColonnaFETipoDato1;
int ColonnaFETesto1;
int ColonnaFENumero1;
int ColonnaFEData1;
int ColonnaFETipoDato2;
int ColonnaFETesto2;
int ColonnaFENumero2;
int ColonnaFEData2;
QString TipoDatoFE1;
QString TipoDatoFE2;
int NumeroAltriDati1;
int NumeroAltriDati2;
int CodiceArticoloFE;
bool CodiceArticoloFEOk = true;
QString TipoCodiceArticoloFE;
QString RispostaDatoFE[100];
bool AvvisaDatoFE[100];
int RigheNonValorizzateFE = 3;
bool RigheNonValorizzateDopo;
bool EliminaRigaRifDdtFE = true;
int ScontoFE = 1;
int RighePagamentiFE = -1;
double SogliaBolloFE;
bool BolloFEOk;
bool BolloFESoloEsenti;
bool BolloACliente;
bool PezziDimensioniFE = true;
bool TogliLottoDaCodiceFE;
bool TestataPrimaInModifica;
int FiltroRiepilogo1;
int FiltroRiepilogo2;
int IntervalloRiepilogo;
bool ArticoliPredefinitiPerCliente;
bool TestataPrimaInInserimento = true;
int DatoAggNomePdf;
bool DatoAggNomePdfOk;
bool NomePdfPersOk;
QString NomePdfPers;
bool CartellaDocumentoOk;
QString FileCartellaDocumento;
int DatoAggColoreRiepilogo;
int ColonnaColoreDettaglio;
bool ApriPrimoFileCartella;
bool TabelleRisposteComuniOk;
QString NomeFileParamDoc;
int TipoParamDocCaricati = TipoDocPreventivo;
int SerieParamDocCaricati = 0;

namespace {

using paramdoc::RigheSpeciali;
using paramdoc::TracciatiParamDoc;

void ApplicaPredefinitiTracciati(TracciatiParamDoc& t) {
  ApplicaPredefiniti(t.tipo.Righe());
  ApplicaPredefiniti(t.utente.Righe());
  // The values that the file holds in another form than their own.
  NumeroAlfanumerico = true;
  TestoEvaso.clear();
  TestoEvasi.clear();
}

// What the lines read apart from the set become in it.
void ApplicaRigheSpeciali(const RigheSpeciali& s, int tipo) {
  NumeroAlfanumerico = s.alfanumerico != 2;
  QString evaso = s.evaso;
  TestoEvaso = CampoSuccessivoPulito(evaso);
  TestoEvasi = CampoSuccessivoPulito(evaso);
  if (TestoEvasi.isEmpty()) TestoEvasi = TestoEvaso;
  // A field number of the party's registry stands for that field's value: the default answer
  // becomes the field's name in brackets, which the header fills from the party's record.
  const RecArchivio* anagrafica = DocDiVendita(tipo) ? ArchivioClienti : ArchivioFornitori;
  for (int i = 1; i <= NumDomandeDoc; ++i) {
    const int campo = s.campoRisposta[i];
    if (campo > 0 && CampoAttivoValido(anagrafica, campo))
      RispostaDatoAggiuntivo[i] = TagTraParentesi(LeggiNomeCampoNum(anagrafica, campo));
  }
}

// The corrections of every load, whether or not the file was read.
void CorreggiValoriCaricati(int tipo) {
  if (tipo == TipoDocFattura) InizializzaNumero = true;
  if (TipoDocTra(tipo, {1, 2, 5, 6}) && ModificaTrasferiti < 1) ModificaTrasferiti = 1;
  SuffissoFileEdi = SoloStampabili(SuffissoFileEdi);
  UMFormulaQuantita = PulisciMaiuscolo(UMFormulaQuantita);
  if (TestoVuoto(DatiPagamentoFE)) DatiPagamentoFE = QStringLiteral("SSSS");
  const int perTipo = TipoDocTra(tipo, {1, 2}) ? 1 : 2;
  if (ControlloProgressione < 1) ControlloProgressione = perTipo;
  if (ControlloPartitaIva < 1) ControlloPartitaIva = perTipo;
}

void RiempiRigheSpeciali(RigheSpeciali& s) {
  s.nomeScritto = TestoODefault(NomeDocumento, QStringLiteral("-"));
  s.alfanumerico = NumeroAlfanumerico ? 1 : 2;
  s.evaso = FormattaCampo(TestoEvaso) + FormattaCampo(TestoEvasi);
  s.vuoto = 0;
}

// How a type file that is there but was not read whole is told: it keeps its content, and the
// values in use are the defaults.
void SegnalaFileNonLeggibile(const QString& nomeFile) {
  ErroreTreParti(QStringLiteral("Il file dei parametri del documento"),
                 QStringLiteral(" \"") + QFileInfo(nomeFile).fileName() + QStringLiteral("\" "),
                 QStringLiteral("non può essere letto (forse è in uso su un'altra postazione): "
                                "sono stati usati i valori predefiniti e il file non è stato "
                                "modificato"));
}

// Reads a settings file of the set by its table. Returns whether it was read; `presente`
// tells whether it was there at all, `integro` whether it was read without damage.
struct EsitoLettura {
  bool presente = false;
  bool letto = false;
  bool integro = false;
  int righe = 0;
};

EsitoLettura LeggiFileParam(const QString& percorso, const TracciatoParametri& tracciato) {
  EsitoLettura esito;
  esito.presente = QFileInfo::exists(platform::TrovaPercorso(percorso));
  if (!esito.presente) return esito;
  LettoreParametri file;
  bool apertoOk = false;
  if (!ApriFileParametriLettura(file, apertoOk, percorso, false)) return esito;
  esito.letto = true;
  // Only the file itself counts: its ".Old" copy is not one of this file's.
  esito.integro = apertoOk && !file.DaCopiaOld() && !file.Danneggiato();
  esito.righe = file.NumeroRighe();
  LeggiRighe(file, tracciato.Righe());
  file.Chiudi(QFileInfo(percorso).fileName(), true);
  return esito;
}

}  // namespace

QString NomeFileParamUtente(const QString& nomeFile) {
  return NomeFileUtente(QString(), nomeFile);
}

NumerazioneTipoDoc NumerazioneCaricata() {
  NumerazioneTipoDoc n;
  n.Alfanumerico = NumeroAlfanumerico;
  n.Inizializza = InizializzaNumero;
  n.Variazione = VariazioneNumero;
  n.AnnoVariazione = AnnoVariazioneNumero;
  n.Prefisso = PrefissoNumero;
  n.Suffisso = SuffissoNumero;
  n.ControlloProgressione = ControlloProgressione;
  return n;
}

NumerazioneTipoDoc LeggiNumerazioneParamDoc(const QString& nomeFile, int tipo, int serie) {
  const bool fatturaODdt = tipo == TipoDocFattura || tipo == TipoDocDdt;
  NumerazioneTipoDoc n;
  // The defaults of the type's lines: the series in the suffix of invoices and delivery notes.
  if (fatturaODdt && serie > 0) n.Suffisso = QStringLiteral("/") + QChar(u'A' + serie);
  int alfanumerico = 1;
  int controllo = 0;
  // The type file's own table, with the numbering lines read into the value and every other
  // line read and set aside: one table of lines, and the set in use stays as it is.
  auto tracciati = paramdoc::CreaTracciatiParamDoc(tipo, serie);
  std::vector<RigaParametri> righe = tracciati->tipo.Righe();
  for (RigaParametri& r : righe) {
    r.scriviDa.reset();
    const auto legata = [&r](auto* valore) {
      using T = decltype(valore);
      return std::holds_alternative<T>(r.valore) && std::get<T>(r.valore) == valore;
    };
    if (legata(&tracciati->speciali.alfanumerico))
      r.valore = &alfanumerico;
    else if (legata(&InizializzaNumero))
      r.valore = &n.Inizializza;
    else if (legata(&VariazioneNumero))
      r.valore = &n.Variazione;
    else if (legata(&AnnoVariazioneNumero))
      r.valore = &n.AnnoVariazione;
    else if (legata(&PrefissoNumero))
      r.valore = &n.Prefisso;
    else if (legata(&SuffissoNumero))
      r.valore = &n.Suffisso;
    else if (legata(&ControlloProgressione))
      r.valore = &controllo;
    else
      r.valore = std::visit([](auto* valore) -> ValoreRiga { return decltype(valore){nullptr}; },
                            r.valore);
  }
  if (QFileInfo::exists(platform::TrovaPercorso(nomeFile))) {
    LettoreParametri file;
    bool apertoOk = false;
    if (ApriFileParametriLettura(file, apertoOk, nomeFile, false)) {
      LeggiRighe(file, righe);
      file.Chiudi(QFileInfo(nomeFile).fileName(), false);
    }
  }
  n.Alfanumerico = alfanumerico != 2;
  if (tipo == TipoDocFattura) n.Inizializza = true;
  n.ControlloProgressione = controllo >= 1 ? controllo : fatturaODdt ? 1 : 2;
  return n;
}

void AzzeraParamDoc(int tipo, int serie) {
  auto tracciati = paramdoc::CreaTracciatiParamDoc(tipo, serie);
  ApplicaPredefinitiTracciati(*tracciati);
  LunghezzaCodiceParziale = 0;
  TipoParamDocCaricati = tipo;
  SerieParamDocCaricati = serie;
}

bool SerieParametriCaricati(int tipo, int serie) {
  return tipo == TipoParamDocCaricati && serie == SerieParamDocCaricati;
}

void AzzeraStatoTipiDocumento() {
  // The defaults of the start type of a document (the quotes) and its first series.
  AzzeraParamDoc(TipoDocPreventivo, 0);
  // The values a load corrects after the file's defaults start as the corrected ones.
  ControlloProgressione = 2;
  ControlloPartitaIva = 2;
  DatiPagamentoFE = QStringLiteral("SSSS");
  LarghezzaDescrizione = 60;
  TabelleRisposteComuniOk = false;
  RigaVuotaAzzeraParziale = false;
  NomeFileParamDoc = {};
  TipoParamDocCaricati = TipoDocPreventivo;
  SerieParamDocCaricati = 0;
  AzzeraStatoUltimeScelte();
}

bool CaricaParamDoc(int tipo, int serie, const QString& nomeFile) {
  auto tracciati = paramdoc::CreaTracciatiParamDoc(tipo, serie);
  ApplicaPredefinitiTracciati(*tracciati);
  NomeFileParamDoc = nomeFile;
  TipoParamDocCaricati = tipo;
  SerieParamDocCaricati = serie;

  const EsitoLettura esito = LeggiFileParam(nomeFile, tracciati->tipo);
  if (esito.letto) ApplicaRigheSpeciali(tracciati->speciali, tipo);
  const bool leggibile = !esito.presente || (esito.letto && esito.integro);
  const bool corto = esito.letto && esito.righe <= paramdoc::RigheMinimeFileTipo;
  if (esito.presente && !esito.letto) SegnalaFileNonLeggibile(nomeFile);

  // The per-user companion is read before the type file may be written back, so that the
  // save keeps the person's values.
  const EsitoLettura utente = LeggiFileParam(NomeFileParamUtente(nomeFile), tracciati->utente);
  const bool utenteLeggibile = !utente.presente || (utente.letto && utente.integro);

  // A file that did not exist is created with the defaults and the print modules of the
  // layouts found; one that exists is written only when it was read whole and sound.
  if (ModuloStampa2 == QLatin1String("-") && ModuloStampa3 == QLatin1String("-")) {
    ApplicaModuloPredefinito(tipo);
    if (leggibile && !corto && utenteLeggibile) SalvaParamDoc(nomeFile);
  }
  CorreggiValoriCaricati(tipo);
  if (LarghezzaDescrizione < 15) LarghezzaDescrizione = 60;
  LunghezzaCodiceParziale = static_cast<int>(CodiceParziale.size());

  // A short file, or one without its name, did not load whole (damage was told already).
  if (leggibile && (corto || TestoVuoto(NomeDocumento)) && ControllaMarcaInstallazione())
    ErroreTradotto(
        QStringLiteral("Il programma non è riuscito a caricare i \"Parametri del documento\""));
  return leggibile;
}

bool SalvaParamDoc(const QString& nomeFile) {
  // The lines written are the same for every type and series (only their defaults differ,
  // and a default is never written): the table of any type serves.
  auto tracciati = paramdoc::CreaTracciatiParamDoc(TipoDocPreventivo, 0);
  RiempiRigheSpeciali(tracciati->speciali);
  bool ok = false;
  {
    ScrittoreParametri file;
    if (ApriFileParametriScrittura(file, false, nomeFile)) {
      ScriviRighe(file, tracciati->tipo.Righe());
      ok = file.Chiudi();
    }
  }
  if (ok) {
    ScrittoreParametri file;
    ok = ApriFileParametriScrittura(file, false, NomeFileParamUtente(nomeFile));
    if (ok) {
      ScriviRighe(file, tracciati->utente.Righe());
      ok = file.Chiudi();
    }
  }
  LunghezzaCodiceParziale = static_cast<int>(CodiceParziale.size());
  return ok;
}

// --- Print modules.

namespace {

QChar LetteraModuliTipo(int tipo) {
  if (tipo == 1 || tipo == 5) return QLatin1Char('F');
  if (tipo == 2 || tipo == 6) return QLatin1Char('D');
  if (tipo == 3 || tipo == 7) return QLatin1Char('O');
  return QLatin1Char('P');
}

// The names (without folder and extension) of the layouts of a folder whose names match the
// pattern, in name order (the file system gives no order of its own on Linux).
QStringList ModuliCartella(const QString& cartella, const QString& filtro) {
  QStringList nomi;
  const QFileInfoList file =
      QDir(cartella).entryInfoList({filtro}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& f : file) nomi << f.completeBaseName();
  return nomi;
}

bool ModuloEsiste(const QString& nome) {
  const QString file = nome + QStringLiteral(".Pdp");
  return platform::EsisteFile(PercorsoCompleto(DirArchivi, file)) ||
         platform::EsisteFile(PercorsoCompleto(DirModuli, file));
}

}  // namespace

bool AssegnaModuliStampa(int tipo, bool moduliStandard) {
  QString* moduli[] = {&ModuloStampa2, &ModuloStampa3, &ModuloStampa4, &ModuloStampa5,
                       &ModuloStampa6};
  for (QString* m : moduli) {
    if (*m != QLatin1String("-") && (TestoVuoto(*m) || !ModuloEsiste(*m))) *m = QStringLiteral("-");
  }
  const QStringList elenco =
      ModuliCartella(CartellaModuli(), QString(LetteraModuliTipo(tipo)) + QStringLiteral("*.pdp"));
  qsizetype prossimo = 0;
  bool assegnato = false;
  for (QString* m : moduli) {
    if (*m != QLatin1String("-")) continue;
    if (prossimo >= elenco.size()) {
      m->clear();
      continue;
    }
    *m = InizialeMaiuscola(elenco[prossimo++]);
    // Module 2 keeps its name apart from the others whenever another layout is there.
    if (*m == ModuloStampa2 && prossimo < elenco.size()) *m = InizialeMaiuscola(elenco[prossimo++]);
    assegnato = true;
  }
  if (moduliStandard) {
    const auto primo = [](const QString& filtro) {
      const QStringList trovati = ModuliCartella(CartellaArchivi(), filtro);
      return trovati.isEmpty() ? QString() : trovati.front();
    };
    if (tipo == 1 || tipo == 5) {
      const QString nome = primo(QStringLiteral("FAT058*.pdp"));
      if (!nome.isEmpty()) ModuloStampa6 = nome;
    } else if (tipo == TipoDocPreventivo) {
      const QString nome = primo(QStringLiteral("PRE023*.pdp"));
      if (!nome.isEmpty()) ModuloStampa2 = nome;
    }
  }
  return assegnato;
}

void ApplicaModuloPredefinito(int tipo) {
  if (ModuloStampa2 != QLatin1String("-") || ModuloStampa3 != QLatin1String("-")) return;
  AssegnaModuliStampa(tipo, true);
  ServiziDocumenti().CaricaNomiDatiAggiuntivi(ModuloStampa1, QStringLiteral("Pdp"), true);
}

void AttivaRitenutaTipo(int tipo, int serie, const QString& nomeFile) {
  // A file that could not be read is not written over with the defaults.
  if (!CaricaParamDoc(tipo, serie, nomeFile)) return;
  GestioneRitenuta = true;
  SalvaParamDoc(NomeFileParamDoc);
}

void VerificaRitenutaTipo(int tipo, int serie, const QString& nomeFile, bool contributiORitenute) {
  if (!GestioneRitenuta && contributiORitenute) AttivaRitenutaTipo(tipo, serie, nomeFile);
}

}  // namespace qo
