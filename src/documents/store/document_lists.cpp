#include "documents/store/document_lists.h"

#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_store_services.h"
#include "documents/store/document_type_names.h"
#include "documents/store/party_names.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/text/field_lists.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/layout_helpers.h"
#include "foundation/text/limits_flags.h"
#include "foundation/files/logs.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "platform/file_io.h"

#include <algorithm>
#include <array>

namespace qo {

namespace {

// The series to work on: one per letter, or the current one for an empty text.
std::vector<int> SerieDaLettere(const QString& lettere) {
  std::vector<int> serie;
  if (lettere.isEmpty())
    serie.push_back(BollettarioCorrente());
  else
    for (const QChar c : lettere) serie.push_back(IndiceBollettarioDaLettera(QString(c)));
  return serie;
}

bool TestoPieno(const QString& testo) {
  return !PulisciTesto(testo).isEmpty();
}

// The store's name part: file code, "_", two-digit year, series letter, archive number.
QString NomeArchivioDoc() {
  return PrefissoTipoDoc() + AnnoDueCifre(AnnoDocAttivo) + CarattereBollettario() +
         NumArchivioDocTesto();
}

// Keys read at a time by the list.
constexpr qint64 BloccoChiaviLettura = 4096;
// Offset of NotaCreditoOk in a stored header.
constexpr qint64 OffsetNotaCreditoTestata = 256;

}  // namespace

// --- Lists.

bool LeggiChiaviIntervallo(platform::FileDati& file, qint64 primo, qint64 ultimo,
                           std::vector<FILEKEY_TESTFATT2f>& chiavi) {
  chiavi.clear();
  if (primo < 0 || ultimo < primo) return true;
  QByteArray dati;
  const qint64 numero = ultimo - primo + 1;
  if (!file.Leggi(primo * DimRecKeyDoc, numero * DimRecKeyDoc, dati)) return false;
  chiavi.resize(static_cast<std::size_t>(numero));
  for (qint64 i = 0; i < numero; ++i)
    SpacchettaChiave(QByteArray::fromRawData(dati.constData() + i * DimRecKeyDoc, DimRecKeyDoc),
                     chiavi[static_cast<std::size_t>(i)]);
  return true;
}

void AggiungiElemElenco(ElemElencoDoc*& lista, int numero, int recTestata, bool vendita,
                        int recDettaglio) {
  auto* nodo = new ElemElencoDoc;
  nodo->NumDoc = numero;
  nodo->Bollettario = BollettarioCorrente();
  nodo->Anno = AnnoDocAttivo;
  nodo->RecTestata = recTestata;
  nodo->RecDettaglio = recDettaglio;
  nodo->Vendita = vendita;
  nodo->Succ = lista;
  lista = nodo;
}

int ContaElemElenco(const ElemElencoDoc* lista) {
  int n = 0;
  for (; lista != nullptr; lista = lista->Succ) ++n;
  return n;
}

void LiberaLista(ElemElencoDoc*& lista) {
  while (lista != nullptr) {
    ElemElencoDoc* successivo = lista->Succ;
    delete lista;
    lista = successivo;
  }
}

void CaricaElencoDocumenti(ElemElencoDoc*& lista, int primoRec, int ultimoRec,
                           const QString& lettereSerie, bool azzera, bool leggiNoteCredito,
                           int codiceControparte, int primoAnno, int ultimoAnno,
                           int filtroTrasferito, int filtroMagazzino, int filtroStampato,
                           int filtroBit1, int filtroBit2, int filtroBit3, int filtroBit4,
                           int primaData, int ultimaData) {
  if (azzera) LiberaLista(lista);
  const bool vendita = DocDiVendita();
  for (const int serie : SerieDaLettere(lettereSerie)) {
    if (!lettereSerie.isEmpty()) ImpostaBollettario(serie);
    for (int anno = primoAnno; anno <= ultimoAnno; ++anno) {
      AnnoDocAttivo = anno;
      if (BloccaArchivioDoc()) continue;
      platform::FileDati chiavi;
      if (!chiavi.Apri(NomeFileDoc(QStringLiteral("KEY"), false),
                       platform::FileDati::Modo::Lettura)) {
        platform::LeggiRisultatoIO();
        SbloccaArchivioDoc();
        continue;
      }
      const qint64 dimensione = NumeroRecord(chiavi, DimRecKeyDoc);
      const qint64 da = std::min<qint64>(dimensione - 1, ultimoRec);
      const qint64 a = std::max(primoRec, 0);
      std::vector<FILEKEY_TESTFATT2f> blocco;
      for (qint64 fine = da; fine >= a; fine -= BloccoChiaviLettura) {
        const qint64 inizio = std::max(a, fine - BloccoChiaviLettura + 1);
        const bool letto = LeggiChiaviIntervallo(chiavi, inizio, fine, blocco);
        for (qint64 r = inizio + static_cast<qint64>(blocco.size()) - 1; r >= inizio; --r) {
          const FILEKEY_TESTFATT2f& k = blocco[static_cast<std::size_t>(r - inizio)];
          if (k.REC.NOMECLIFATT < 0 || k.STATO1 == 'A' || k.STATO1 == 'V') continue;
          if (k.DataDoc < primaData || k.DataDoc > ultimaData) continue;
          if (codiceControparte > 0 && codiceControparte != k.REC.NOMECLIFATT) continue;
          if (!FiltroSiNo(filtroStampato, k.StampatoDoc3 != 0) ||
              !FiltroSiNo(filtroTrasferito, k.TrasfIncass) ||
              !FiltroSiNo(filtroMagazzino, k.ScaricatoMag != 0) ||
              !FiltroBit(filtroBit1, k.StampatoDoc3, 1) ||
              !FiltroBit(filtroBit2, k.StampatoDoc3, 2) ||
              !FiltroBit(filtroBit3, k.StampatoDoc3, 3) ||
              !FiltroBit(filtroBit4, k.StampatoDoc3, 4))
            continue;
          AggiungiElemElenco(lista, static_cast<int>(r), k.REC.NUMRECTEST, vendita,
                             k.REC.NUMRECDETT3);
        }
        if (!letto) break;
      }
      chiavi.Chiudi();
      platform::LeggiRisultatoIO();

      if (leggiNoteCredito) {
        platform::FileDati testate;
        if (testate.Apri(NomeFileDoc(QStringLiteral("TST"), false),
                         platform::FileDati::Modo::Lettura)) {
          const qint64 numTestate = NumeroRecord(testate, DimRecTestataDoc);
          const int serieCorrente = BollettarioCorrente();
          // Only the flag byte of each header is needed; the last header of the year is
          // read whole, so that it is the current header afterwards, as when every header
          // is read in turn.
          const ElemElencoDoc* ultimo = nullptr;
          QByteArray flag;
          for (ElemElencoDoc* e = lista; e != nullptr; e = e->Succ) {
            if (e->Anno != anno || e->Bollettario != serieCorrente) continue;
            if (e->RecTestata < 0 || e->RecTestata >= numTestate) continue;
            if (testate.Leggi(qint64(e->RecTestata) * DimRecTestataDoc + OffsetNotaCreditoTestata,
                              1, flag))
              e->NotaCredito = flag.at(0) != 0;
            ultimo = e;
          }
          if (ultimo != nullptr)
            LeggiTestataDoc(testate, ultimo->RecTestata, QString(), TestataDocAttiva);
        }
        platform::LeggiRisultatoIO();
      }
      SbloccaArchivioDoc();
    }
  }
}

void CaricaRigheElenco(const ElemElencoDoc* lista, int primoAnno, int ultimoAnno,
                       const QString& lettereSerie) {
  LiberaRigheDoc();
  for (const int serie : SerieDaLettere(lettereSerie)) {
    if (!lettereSerie.isEmpty()) ImpostaBollettario(serie);
    for (int anno = primoAnno; anno <= ultimoAnno; ++anno) {
      AnnoDocAttivo = anno;
      platform::FileDati dettaglio;
      if (!dettaglio.Apri(NomeFileDoc(QStringLiteral("DTT"), false),
                          platform::FileDati::Modo::Lettura)) {
        platform::LeggiRisultatoIO();
        continue;
      }
      const qint64 dimensione = NumeroRecord(dettaglio, DimRecDettaglioDoc);
      const QString nomeStr = NomeFileStringheDoc(false);
      for (const ElemElencoDoc* e = lista; e != nullptr; e = e->Succ) {
        if (e->Anno != anno || e->Bollettario != serie) continue;
        // A chain holds each record at most once: a damaged link that loops back ends
        // the walk instead of repeating rows for ever.
        qint64 passi = 0;
        for (std::int32_t r = e->RecDettaglio;
             r >= 0 && r < dimensione && r < NessunRecordDoc && passi < dimensione; ++passi) {
          FileRec_DettFatt2v letta;
          if (!LeggiDettaglioDoc(dettaglio, r, nomeStr, letta)) break;
          auto* nodo = new ARTC;
          AzzeraRiga(*nodo);
          nodo->REC = letta.REC_F;
          nodo->Peso3 = serie;
          nodo->Importo3 = e->NumDoc;
          nodo->ecNdoc = e->NumDoc;
          nodo->ecAnno = anno;
          if (e->NotaCredito) nodo->REC.QTA1 = -nodo->REC.QTA1;
          AccodaRiga(nodo);
          r = letta.NREC_SUCC;
        }
      }
      platform::LeggiRisultatoIO();
    }
  }
}

// --- Filters.

QString EtichettaDomandaFiltro(int n) {
  const QString domanda = n >= 1 && n <= NumDomandeDoc ? NomeDatoAggiuntivo[n] : QString();
  return InteroDueCifre(n) + QStringLiteral(" - ") + domanda;
}

QString NomeCampoFiltroDoc(int n) {
  static const std::array<const char*, 15> primi = {"< Tutti i Dati >",
                                                    "Ragione Sociale",
                                                    "Continuazione Rag. Soc.",
                                                    "Indirizzo",
                                                    "Città",
                                                    "Zona",
                                                    "Provincia",
                                                    "CAP",
                                                    "Nome Destinazione Merce",
                                                    "Ind. Destinazione Merce",
                                                    "Città Destinazione Merce",
                                                    "Tipo Incasso",
                                                    "Partita IVA",
                                                    "Codice Fiscale",
                                                    "Numero Documento"};
  static const std::array<const char*, 14> ultimi = {"Scadenze",
                                                     "Utente che ha Inserito il doc.",
                                                     "Utente che ha Modificato il doc.",
                                                     "Tipo Documento",
                                                     "Nome File XML",
                                                     "SdI:Tipo fattura",
                                                     "SdI:Tipo documento",
                                                     "SdI:Numero fattura",
                                                     "SdI:Data emissione",
                                                     "SdI:Identificativo cliente",
                                                     "SdI:Sdi/file",
                                                     "SdI:Fatture consegnate",
                                                     "SdI:Data consegna",
                                                     "Stato FE"};
  if (n >= 0 && n <= 14) return QString::fromUtf8(primi[n]);
  if (n >= 15 && n <= 47) return EtichettaDomandaFiltro(n - 14);
  if (n >= 48 && n <= NumCampiFiltroDoc) return QString::fromUtf8(ultimi[n - 48]);
  return QString();
}

namespace {

// Field p (from 1) of a "|" list.
QString CampoBarraPosizione(const QString& lista, int p) {
  QString resto = lista;
  QString campo;
  for (int i = 1; i <= p; ++i) campo = CampoSuccessivo(resto);
  return campo;
}

// The value of filter field n of the current header.
QString ValoreCampoFiltro(int n) {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  switch (n) {
    case 1:
      return t.DestFattNom1;
    case 2:
      return t.DestFattNom2;
    case 3:
      return t.DestFattInd;
    case 4:
      return t.DestFattCit;
    case 5:
      return t.Zona;
    case 6:
      return t.Prov;
    case 7:
      return t.Cap;
    case 8:
      return t.DestMercNom;
    case 9:
      return t.DestMercInd;
    case 10:
      return t.DestMercCit;
    case 11:
      return t.TipoIncasso;
    case 12:
      return t.PartitaIva;
    case 13:
      return t.CodiceFisc;
    case 14:
      return t.ALFN_FATT2;
    case 48:
      return TestoScadenzeDoc(100);
    case 49:
      return NomeUtenteCodice(t.NumUtenteIns5);
    case 50:
      return NomeUtenteCodice(t.NumUtenteMod5);
    case 51:
      return SottotipoDocXml();
    case 52:
      return t.nf_Xml;
    case 61:
      return QString::number(t.StatoFE);
    default:
      break;
  }
  if (n >= 15 && n <= 47) return t.RISPOSTE3[n - 14];
  if (n >= 53 && n <= 57) return CampoBarraPosizione(t.sDati_SdI, n - 51);
  if (n >= 58 && n <= 60) return CampoBarraPosizione(t.sDati_SdI, n - 49);
  return QString();
}

// One condition (already upper case) on one value.
bool CondizioneSuValore(const QString& condizione, const QString& valore, bool esatto) {
  const bool vuoto = PulisciTesto(valore).isEmpty();
  if (condizione == QLatin1String("< CAMPO VUOTO >")) return vuoto;
  if (condizione == QLatin1String("< CAMPO NON VUOTO >")) return !vuoto;
  if (vuoto) return false;
  const QString maiuscolo = Maiuscolo(valore);
  return esatto ? maiuscolo == condizione : maiuscolo.contains(condizione);
}

bool CondizioneSuCampo(const QString& condizione, int campo, bool esatto) {
  if (!CondizioneSuValore(condizione, ValoreCampoFiltro(campo), esatto)) {
    if (campo != 61) return false;
    const Rec_TestFatt2v& t = TestataDocAttiva.REC;
    return CondizioneSuValore(condizione, TestoStatoSdi(t.StatoFE, t.Tp_0no_1PA_2B2B), esatto);
  }
  return true;
}

bool VerificaCondizione(const QString& testo, int campo, int domandeInUso, bool esatto) {
  const QString condizione = Maiuscolo(testo);
  if (campo != 0) return CondizioneSuCampo(condizione, campo, esatto);
  const bool fatture = TipoDocAttivo == TipoDocFattura || TipoDocAttivo == TipoDocFatturaAcquisto;
  for (int n = 1; n <= NumCampiFiltroDoc; ++n) {
    if (n >= 8 && n <= 10 && !DocEmesso()) continue;
    if (n >= 15 && n <= 47 && n - 14 > domandeInUso) continue;
    if (n >= 53 && !fatture) continue;
    if (CondizioneSuCampo(condizione, n, esatto)) return true;
  }
  return false;
}

}  // namespace

bool VerificaFiltroDoc(const QString& filtro, int domandeInUso, int numeriCampo, bool negaSecondo,
                       bool negaPrimo, bool esattoSecondo, bool esattoPrimo) {
  if (!TestoPieno(filtro)) return true;
  QString lista = filtro;
  const QString primo = CampoSuccessivo(lista);
  const QString secondo = CampoSuccessivo(lista);
  // A blank condition is no condition: it matches, negated or not.
  if (TestoPieno(primo) &&
      VerificaCondizione(primo, numeriCampo % 1000, domandeInUso, esattoPrimo) == negaPrimo)
    return false;
  if (TestoPieno(secondo) &&
      VerificaCondizione(secondo, numeriCampo / 1000, domandeInUso, esattoSecondo) == negaSecondo)
    return false;
  return true;
}

// --- Names and titles.

QString NomeTipoDoc(int tipo) {
  switch (tipo) {
    case TipoDocFattura:
      return NomeFatture(true);
    case TipoDocFatturaAcquisto:
      return NomeFatture(false);
    case TipoDocDdt:
      return NomeDdt(true);
    case TipoDocDdtAcquisto:
      return NomeDdt(false);
    case TipoDocOrdineCliente:
      return NomeOrdini(true);
    case TipoDocOrdineFornitore:
      return NomeOrdini(false);
    case TipoDocPreventivo:
      return NomePreventivi();
    default:
      return AvvisoTipoNonCorrispondenteTesto(QStringLiteral("Preventivi"));
  }
}

QString NomeTipoDocCorrente() {
  return NomeTipoDoc(TipoDocAttivo);
}

QString NomeTipoDocBreve(int tipo) {
  return NomeTipoDoc(tipo).left(12);
}

QString TitoloArchivioDoc() {
  switch (TipoDocAttivo) {
    case TipoDocFattura:
    case TipoDocVenditaBanco:
      return NomeFattureOppure(QStringLiteral("Fatture Emesse"), true);
    case TipoDocDdt:
      return NomeDdtOppure(QStringLiteral("DdT di Vendita"), QStringLiteral("Fatture Proforma"),
                           true);
    case TipoDocOrdineCliente:
      return NomeOrdiniEsteso(true);
    case TipoDocOrdineFornitore:
      return NomeOrdiniEsteso(false);
    case TipoDocPreventivo:
      return NomePreventivi();
    case TipoDocFatturaAcquisto:
      return NomeFattureOppure(QStringLiteral("Fatture di Acquisto"), false);
    case TipoDocDdtAcquisto:
      return NomeDdtOppure(QStringLiteral("DdT di Acquisto"), QStringLiteral("DdT di Acquisto"),
                           false);
    default:
      return AvvisoTipoNonCorrispondenteTesto(QStringLiteral("Preventivi"));
  }
}

QString TitoloArchivioDocTipo() {
  QString titolo = TitoloArchivioDoc();
  if (TipoDocAttivo == TipoDocFattura || TipoDocAttivo == TipoDocFatturaAcquisto) {
    const int sottotipo = TestataDocAttiva.REC.TipoDocForn2;
    titolo += sottotipo == 3 || sottotipo == 11 ? QStringLiteral(" Immediata")
                                                : QStringLiteral(" Differita");
  }
  return titolo;
}

QString NomeTipoDocSottotipo(int sottotipo) {
  QString nome;
  switch (TipoDocAttivo) {
    case TipoDocFattura:
    case TipoDocVenditaBanco:
      nome = NomeFattura(true);
      break;
    case TipoDocDdt:
      nome = NomeDdtSingolare(true);
      break;
    case TipoDocDdtAcquisto:
      nome = NomeDdtSingolare(false);
      break;
    case TipoDocOrdineCliente:
      nome = NomeOrdine(true);
      break;
    case TipoDocOrdineFornitore:
      nome = NomeOrdine(false);
      break;
    case TipoDocPreventivo:
      nome = NomePreventivo();
      break;
    case TipoDocFatturaAcquisto:
      switch (sottotipo) {
        case 0:
          nome = QStringLiteral("Ordine");
          break;
        case 1:
          nome = QStringLiteral("Ddt acquisto");
          break;
        case 2:
        case 10:
          nome = QStringLiteral("Fattura Differita");
          break;
        case 3:
        case 11:
          nome = NomeFattureOppure(QStringLiteral("Fattura Immediata"), false);
          break;
        default:
          nome = NomeFattura(false);
          break;
      }
      break;
    default:
      nome = AvvisoTipoNonCorrispondenteTesto(QStringLiteral("Doc. di Acquisto"));
      break;
  }
  return TestoPieno(nome) ? nome : QStringLiteral("Documento");
}

QString TitoloDocReso() {
  switch (TipoDocAttivo) {
    case TipoDocFattura:
    case TipoDocFatturaAcquisto:
      return QStringLiteral("Nota di Credito");
    case TipoDocDdt:
    case TipoDocDdtAcquisto:
      return QStringLiteral("Doc di Reso");
    default:
      return QString();
  }
}

QString TitoloDocNumero() {
  const QString mostrato = NumeroDocStampa();
  const int serie = BollettarioCorrente();
  QString seconda;
  if (NumDocAttivo == TestataDocAttiva.REC.NUM_FATT || NumDocAttivo <= 0) {
    if (serie > 0) seconda = QLatin1Char('(') + LetteraBollettario(serie) + QLatin1Char(')');
  } else {
    seconda = QLatin1Char('(') + (serie > 0 ? QString(LetteraBollettario(serie)) : QString()) +
              QString::number(NumDocAttivo) + QLatin1Char(')');
  }
  QString titolo = mostrato + QLatin1Char(' ') + seconda;
  if (titolo.size() > 44) titolo = mostrato + seconda;
  if (titolo.size() > 45) titolo = mostrato;
  return titolo.trimmed();
}

QString TestoRifDocBreve(const QString& nomeTipo, const QString& numero, const QString& data) {
  QString n = numero;
  if (n.size() == 1 && n[0] >= QLatin1Char('1') && n[0] <= QLatin1Char('9'))
    n.prepend(QLatin1Char('0'));
  return nomeTipo.left(1) + QLatin1Char('.') + n + TestoSerieBollettario() +
         QStringLiteral(" di ") + data + QLatin1Char(' ');
}

QString TestoPivaCf() {
  if (!DatiFiscaliInRegistrazioniOk) return QString();
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (TestoPieno(t.PartitaIva)) return QStringLiteral(" [PI=") + t.PartitaIva + QLatin1Char(']');
  if (TestoPieno(t.CodiceFisc)) return QStringLiteral(" [CF=") + t.CodiceFisc + QLatin1Char(']');
  return QString();
}

QString TracciaDocCorrente() {
  return QStringLiteral("->") + SiglaTipoDoc() + AnnoDueCifre(AnnoDocAttivo) +
         QString::number(NumDocAttivo) + CarattereBollettario();
}

QString TestoStatoUscita(int flags) {
  if (flags < 1 || flags > 15) return QString();
  QString testo;
  if (flags & 1) testo += QStringLiteral("st ");
  if (flags & 2) testo += QStringLiteral("pdf ");
  if (flags & 4) testo += QStringLiteral("@ ");
  if (flags & 8) testo += InvioSdiPortaleOk ? QStringLiteral("cp") : QStringLiteral("pec");
  return testo.trimmed();
}

QString TestoStatoSdi(int stato, int tipo) {
  switch (stato) {
    case 1:
      return QStringLiteral("Scartata");
    case 2:
      return QStringLiteral("Mancata consegna");
    case 3:
      return tipo == 1 ? QStringLiteral("Accettata") : QStringLiteral("Consegnata");
    case 4:
      return QStringLiteral("Decorrenza termini");
    case 5:
      return QStringLiteral("Acquisita dal SdI");
    case 6:
      return QStringLiteral("Notifica di Esito");
    default:
      return QString();
  }
}

QString TestoFlagsDoc(int flags, const QString& testo) {
  if ((flags >= 1 && flags <= 14) || (flags > 14 && testo.isEmpty())) {
    const char* lettere = nullptr;
    int bit = 0;
    if (TipoDocAttivo == TipoDocFattura || TipoDocAttivo == TipoDocFatturaAcquisto) {
      lettere = "meps";
      bit = 4;
    } else if (TipoDocAttivo == TipoDocOrdineCliente || TipoDocAttivo == TipoDocPreventivo ||
               TipoDocAttivo == TipoDocOrdineFornitore) {
      lettere = "odfvn";
      bit = 5;
    }
    if (lettere != nullptr) {
      QString risultato;
      for (int i = 0; i < bit; ++i)
        if (flags & (1 << i)) risultato += QLatin1Char(lettere[i]);
      return risultato;
    }
  }
  return flags > 0 ? testo : QString();
}

QString TestoRifEvasione(bool conParolaDoc, int flags) {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (TipoDocAttivo == TipoDocFattura || TipoDocAttivo == TipoDocFatturaAcquisto ||
      t.ImpIncasso == 0.0)
    return QString();
  QString parola = QStringLiteral("nel doc.");
  if (conParolaDoc) {
    if (TipoDocAttivo == TipoDocDdt || TipoDocAttivo == TipoDocDdtAcquisto) {
      parola = QStringLiteral("nella Fattura");
    } else {
      const QString lettere = TestoFlagsDoc(flags < 0 ? t.ScaricatoMag : flags, QString());
      if (lettere.contains(QLatin1Char('o'))) parola = QStringLiteral("nell'Ordine");
      if (lettere.contains(QLatin1Char('d'))) parola = QStringLiteral("nel DdT");
      if (lettere.contains(QLatin1Char('f'))) parola = QStringLiteral("nella Fattura");
    }
  }
  QString testo = QStringLiteral("il ") + FormattaData(t.IncG, t.IncM, t.IncA) + QLatin1Char(' ') +
                  parola + QStringLiteral(" N. ") + InteroInTesto(qRound(t.ImpIncasso));
  if (TestoPieno(t.TipoIncasso)) testo += QLatin1Char('/') + TogliSpazi(t.TipoIncasso);
  return testo;
}

int CodiceStatoDoc(bool stampato, bool a, bool b) {
  if (stampato) return 1;
  if (a && b) return 2;
  if (a) return 3;
  return 0;
}

int ColoreTipoDoc() {
  switch (TipoDocAttivo) {
    case TipoDocFattura:
    case TipoDocVenditaBanco:
      return 0xFFFFFF;
    case TipoDocDdt:
      return 0xE8FFFF;
    case TipoDocOrdineCliente:
    case TipoDocPreventivo:
      return 0xD3EDE1;
    default:
      return 0xFBEFE6;
  }
}

QString SiglaExportDoc() {
  if (TipoDocAttivo >= 0 && TipoDocAttivo <= 9)
    return QStringLiteral("ED") + QString::number(TipoDocAttivo);
  return QStringLiteral("EDX");
}

QString SceltaVendita(const QString& vendita, const QString& acquisto) {
  return DocDiVendita() ? vendita : acquisto;
}

int SceltaVenditaInt(int vendita, int acquisto) {
  return DocDiVendita() ? vendita : acquisto;
}

int ValoreODefault(int valore, int predefinito) {
  return valore > 0 && valore < 10000 ? valore : predefinito;
}

int NumDomandeAggiuntive() {
  for (int n = NumDomandeDoc; n >= 1; --n)
    if (TestoPieno(NomeDatoAggiuntivo[n])) return n;
  return 0;
}

int IndiceMenoUno(int n, bool flag) {
  return flag ? std::max(n - 1, 1) : n;
}

QString TestoSeFlag(bool flag, const QString& testo) {
  return flag ? testo : QString();
}

bool ConvertiNumeroCopia(const QString& testo, double& valore, int codice) {
  const QString copia = testo;
  return ConvertiNumero(copia, valore, codice);
}

bool FlagTipoDoc(const QString& flags) {
  return SNInFlagPosizione(flags, TipoDocAttivo);
}

void ImpostaFlagTipoDoc(QString& flags, bool valore) {
  ImpostaFlagPosizione(flags, TipoDocAttivo, valore);
}

bool TipoFEConsentito(int k) {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  switch (k) {
    case 0:
      return true;
    case 1:
      return t.FatturaPaOk;
    case 2:
      return !t.FatturaPaOk;
    case 3:
      return t.FatturaPaOk && t.Tp_0no_1PA_2B2B == 1;
    case 4:
      return t.FatturaPaOk && t.Tp_0no_1PA_2B2B == 2;
    case 5:
      return t.FatturaPaOk && t.Tp_0no_1PA_2B2B == 0;
    default:
      return false;
  }
}

QString NumeroDaTestoAlfa(const QString& testo) {
  qsizetype i = 0;
  while (i < testo.size() && !testo[i].isDigit()) ++i;
  while (i < testo.size() && testo[i] == QLatin1Char('0')) ++i;
  qsizetype fine = i;
  while (fine < testo.size() && testo[fine] >= QLatin1Char('0') && testo[fine] <= QLatin1Char('9'))
    ++fine;
  const QString cifre = testo.mid(i, fine - i);
  return cifre.size() > 9 ? cifre.right(9) : cifre;
}

void AggiornaNumFattDaAlfa() {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const int n = NumeroDaTestoAlfa(t.ALFN_FATT2).toInt();
  t.NUM_FATT = n != 0 ? n : t.NumDoc;
}

void ImpostaNumeroAlfa(const QString& testo) {
  TestataDocAttiva.REC.ALFN_FATT2 = testo;
  AggiornaNumFattDaAlfa();
}

QString TestoSenzaBarreAcquisto(const QString& testo) {
  if ((TipoDocAttivo == TipoDocDdtAcquisto || TipoDocAttivo == TipoDocOrdineFornitore) &&
      testo.contains(QLatin1Char('|')))
    return QString();
  return testo;
}

bool DocInProduzione() {
  return false;
}

QString EstraiParola(const QString& testo, int n) {
  QString resto = testo;
  resto.replace(QLatin1Char('%'), QLatin1Char(' '));
  resto = resto.trimmed();
  QString parola;
  for (int i = 1; i <= std::max(n, 1); ++i) {
    const qsizetype spazio = resto.indexOf(QLatin1Char(' '));
    parola = spazio < 0 ? resto : resto.left(spazio);
    resto = spazio < 0 ? QString() : resto.mid(spazio + 1).trimmed();
    if (resto.isEmpty()) break;
  }
  return parola;
}

QString RiferimentoLogDoc() {
  QString tagPostazione;
  NotaRegPrimaNotaUltima(tagPostazione);
  return QStringLiteral(" [") + TitoloArchivioDocTipo() + QStringLiteral(" ND=") +
         InteroInTesto(NumDocAttivo) + TestoSerieBollettario() + QLatin1Char('/') +
         QString::number(AnnoDocAttivo) + QStringLiteral(" NF=") + NumeroDocStampa() +
         QStringLiteral(" - ") + NomeIntestatarioDoc() + QLatin1Char(']') + TracciaDocCorrente() +
         tagPostazione + TestoRifDocumento();
}

void LogDocumento(const QString& testo) {
  ScriviLog(2, testo + RiferimentoLogDoc(), 0);
}

QString PulisciRiferimentoDoc(const QString& testo) {
  QString pulito = PulisciTesto(testo);
  if (pulito.startsWith(QLatin1Char('-'))) pulito.remove(0, 1);
  return pulito;
}

void ScomponiRiferimentoDoc(const QString& testo, QString& numero, QString& anno, QString& resto,
                            QString& serie) {
  anno.clear();
  serie.clear();
  resto = PulisciRiferimentoDoc(testo);
  const qsizetype trattino = resto.indexOf(QLatin1Char('-'));
  if (trattino >= 0) {
    numero = resto.left(trattino).trimmed();
    resto = resto.mid(trattino + 1).trimmed();
  } else {
    numero = resto;
    resto.clear();
  }
  const qsizetype barra = numero.indexOf(QLatin1Char('/'));
  if (barra >= 0) {
    anno = numero.mid(barra + 1).trimmed().left(10);
    numero = numero.left(barra).trimmed();
    const qsizetype barraSerie = anno.indexOf(QLatin1Char('/'));
    if (barraSerie >= 0) {
      serie = anno.mid(barraSerie + 1).trimmed().left(10);
      anno = anno.left(barraSerie);
    }
  }
}

void LeggiRiferimentoDoc(const QString& testo, QString& numero, QString& resto) {
  QString anno;
  QString serie;
  ScomponiRiferimentoDoc(testo, numero, anno, resto, serie);
  const int a = ConvertiInteroAvvisa(anno);
  if (a > 0) AnnoDocAttivo = a;
  ImpostaBollettarioDaTesto(serie);
}

// --- File names.

namespace {

// The per-type word of a file name, for types 1 to 7; the type warning and the quotes'
// word for any other type.
QString ParolaPerTipo(const std::array<const char*, 7>& parole, int tipo) {
  if (tipo >= 1 && tipo <= 7) return QString::fromLatin1(parole[tipo - 1]);
  return AvvisoTipoNonCorrispondenteTesto(QString::fromLatin1(parole[TipoDocPreventivo - 1]));
}

// As ParolaPerTipo, with the retail sale sharing the invoices' word.
QString ParolaPerTipoConBanco(const std::array<const char*, 7>& parole) {
  return ParolaPerTipo(parole,
                       TipoDocAttivo == TipoDocVenditaBanco ? TipoDocFattura : TipoDocAttivo);
}

}  // namespace

QString NomeFileSysDoc(int tipo) {
  static const std::array<const char*, 7> parole = {"SysFat",   "SysDdt",   "SysOrCl", "SysPre",
                                                    "SysFatFo", "SysDdtFo", "SysOrFo"};
  return PercorsoCompleto(
      DirArchivi, ParolaPerTipo(parole, tipo) + CarattereBollettario() + QStringLiteral(".dat"));
}

QString PrefissoImpTipo() {
  static const std::array<const char*, 7> parole = {"ImpFat",   "ImpDdt",   "ImpOrCl", "ImpPre",
                                                    "ImpFatFo", "ImpDdtFo", "ImpOrFo"};
  return ParolaPerTipo(parole, TipoDocAttivo) + CarattereBollettario();
}

QString PrefissoRisTipo() {
  static const std::array<const char*, 7> parole = {"RisFat", "RisDdT", "RisOrC", "RisPre",
                                                    "RisDoF", "RisDFo", "RisOrF"};
  return ParolaPerTipoConBanco(parole);
}

QString NomeFileRisposte(int n) {
  if (TabelleRisposteComuniOk)
    return QStringLiteral("RisDoc") + InteroDueCifre(n) + QStringLiteral(".tab");
  return PrefissoRisTipo() + InteroDueCifre(n) + SuffissoBollettario() + QStringLiteral(".tab");
}

QString NomeFileDatiEmail() {
  return PercorsoFileAzienda(
      PrefissoRisTipo() + QStringLiteral("DatiEmail") + SuffissoBollettario(),
      QStringLiteral("dat"));
}

QString NomeTabellaFasi(int n) {
  if (n < 0) return QStringLiteral("TpLav_") + PrefissoRisTipo();
  if (n > 0)
    return QStringLiteral("Fasi_") + QString::number(n) + QLatin1Char('_') + PrefissoRisTipo();
  return QStringLiteral("Fasi_") + PrefissoRisTipo();
}

QString PrefissoKeyTipo() {
  static const std::array<const char*, 7> parole = {"KeyFat", "KeyDdT", "KeyOrC", "KeyPre",
                                                    "KeyDoF", "KeyDFo", "KeyOrF"};
  return ParolaPerTipoConBanco(parole);
}

QString ChiaveDocTesto() {
  return PrefissoKeyTipo() + QString::number(AnnoDocAttivo) + CarattereBollettario() +
         QString::number(NumDocAttivo);
}

QString NomeTabellaNomiDoc() {
  return QStringLiteral("NomiDoc_") + SiglaTipoDoc() + CarattereBollettario() +
         QStringLiteral(".tab");
}

QString NomeFileFotoDoc(int n) {
  const QString cartella =
      PercorsoCompleto(DirArchivi, QStringLiteral("Dati/d") + QString::number(std::abs(n % 10)));
  return PercorsoCompleto(cartella, QStringLiteral("Frm_") + NomeArchivioDoc() + QLatin1Char('_') +
                                        InteroZeriLarghezza(n, 7) + QStringLiteral(".jpg"));
}

QString NomeAllegatoDocCartella(const QString& cartella, const QString& estensione, int k) {
  QString suffisso;
  QString ext = estensione;
  if (k == TuttiGliAllegatiDoc) {
    suffisso = QStringLiteral("*");
    ext = QStringLiteral("*");
  } else if (k > 1) {
    suffisso = QLatin1Char('_') + QString::number(k);
  }
  return PercorsoCompleto(cartella, NomeArchivioDoc() + QLatin1Char('-') +
                                        QString::number(NumDocAttivo) + suffisso +
                                        QLatin1Char('.') + ext);
}

QString NomeFileDocumento(int copia) {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const QString copiaTesto = copia > 0 ? QStringLiteral("-m") + QString::number(copia) : QString();
  const QString serie =
      NumeroAlfanumerico ? QString() : QLatin1Char(' ') + QString(CarattereBollettario());
  const QString risposta = DatoAggNomePdfOk && DatoAggNomePdf >= 0 && DatoAggNomePdf <= 32
                               ? t.RISPOSTE3[DatoAggNomePdf + 1]
                               : QString();
  const QString anno = AnnoDueCifre(AnnoDocAttivo);
  const QString numero = RiempiSpaziSinistra(NumeroDocStampa(), 5);
  const QString data = InteroDueCifre(t.DGG) + QLatin1Char(' ') + InteroDueCifre(t.DMM) +
                       QLatin1Char(' ') + AnnoDueCifre(t.DAA);

  QString nome;
  if (NomePdfPersOk &&
      std::any_of(NomePdfPers.begin(), NomePdfPers.end(), [](QChar c) { return c.isDigit(); })) {
    for (const QChar c : NomePdfPers) {
      QString parte;
      switch (c.unicode()) {
        case '1':
          parte = PrefissoPdfExport;
          break;
        case '2':
          parte = t.NomeDoc;
          break;
        case '3':
          parte = risposta;
          break;
        case '4':
          parte = anno;
          break;
        case '5':
          parte = serie;
          break;
        case '6':
          parte = numero;
          break;
        case '7':
          parte = copiaTesto;
          break;
        case '8':
          parte = NomeIntestatarioDoc();
          break;
        case '9':
          parte = data;
          break;
        default:
          continue;
      }
      nome += parte + QLatin1Char(' ');
    }
    nome = SoloStampabili(nome.trimmed());
  }
  if (nome.isEmpty()) {
    const QString centro = risposta.isEmpty() ? t.NomeDoc : risposta;
    const QString dopoTitolo = DatoAggNomePdfOk ? QString() : centro + QLatin1Char(' ');
    const QString fine = DatoAggNomePdfOk ? QLatin1Char(' ') + centro : QString();
    nome = SoloStampabili(PrefissoPdfExport + QLatin1Char(' ') + dopoTitolo + anno + serie +
                          QLatin1Char(' ') + numero + copiaTesto + QLatin1Char(' ') +
                          NomeIntestatarioDoc() + QStringLiteral(" - ") + data + fine);
  }
  if (NomeFilePdfSenzaSpaziOk) nome.replace(QLatin1Char(' '), QLatin1Char('_'));
  return TogliAccenti(nome);
}

QString TitoloPeriodo(const QString& da, const QString& a, int tipo) {
  static const std::array<const char*, 4> trimestri = {"I Trimestre", "II Trimestre",
                                                       "III Trimestre", "IV Trimestre"};
  QString periodo;
  if (tipo >= 1 && tipo <= 12)
    periodo = NomeMese(tipo);
  else if (tipo >= 13 && tipo <= 16)
    periodo = QString::fromLatin1(trimestri[tipo - 13]);
  else if (tipo == 17)
    periodo = QStringLiteral("Intero Anno");
  else
    periodo = QStringLiteral("da ") + da + QStringLiteral(" a ") + a;
  return SoloStampabili(PrefissoPdfExport + TestataDocAttiva.REC.NomeDoc +
                        AnnoDueCifre(AnnoDocAttivo) + CarattereBollettario() +
                        QStringLiteral("   ") + periodo);
}

}  // namespace qo
