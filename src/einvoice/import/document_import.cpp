#include "einvoice/import/document_import.h"

#include "einvoice/import/csv_import.h"
#include "einvoice/import/other_readers.h"

#include "einvoice/edi_invoice_reader.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/document_checks.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "einvoice/data/einvoice_data_text.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/export_lists.h"
#include "einvoice/import/duplicate_index.h"
#include "einvoice/import/fatturapa_reader.h"
#include "einvoice/import/received_invoice_data.h"
#include "einvoice/viewer/signed_file_reader.h"
#include "einvoice/writer/fatturapa_writer.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"
#include "registry/values/field_queries.h"
#include "registry/values/preset_values.h"
#include "registry/windows/record_editor_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <functional>

namespace qo {

QString ListaFileFeRicevute;
int SerieImport = 0;
int AnnoImport = 0;
int& OpzioneVisualizzaImport = ImportaDocVisualizza;
bool& NuoviClientiImportOk = ImportaDocNuoviClientiOk;
int& OpzioneFileImport = ImportaDocDopo;
int& OpzioneDuplicatiImport = ImportaDocDuplicati;
QString ListaRifSdiFeRicevute;
QString ListaDateFeRicevute;
QString& CartellaFeRicevute = ImportaDocCartella;
int AnnoDocAltroAnno = 0;

ServiziImportazioneDoc& ServiziImportazione() {
  static ServiziImportazioneDoc s = [] {
    ServiziImportazioneDoc d;
    d.ApriDocumento = [](int tipo, int anno, int serie, int numero, bool contabilizza) {
      QO_SERVIZIO_NON_INSTALLATO("GestioneDocumento", tipo, anno, serie, numero, contabilizza);
    };
    return d;
  }();
  return s;
}

void AzzeraStatoImportazioneDoc() {
  ListaFileFeRicevute.clear();
  ListaRifSdiFeRicevute.clear();
  ListaDateFeRicevute.clear();
  CartellaFeRicevute.clear();
  AnnoDocAltroAnno = 0;
  SerieImport = 0;
  AnnoImport = 0;
  AzzeraSessioneImportazioneDoc();
}

namespace {

constexpr int CodiceControparteNuova = 9999993;

QString Intero(int n) { return n == 0 ? QString() : QString::number(n); }

}  // namespace

QString PercorsoParametriImportazione(int tipo) {
  return PercorsoFileAzienda(QStringLiteral("ImpDoc_") + SiglaTipoDoc(tipo), QStringLiteral("Dat"));
}

ParametriImportazioneDoc ParametriImportazionePredefiniti() {
  ParametriImportazioneDoc p;
  p.RadioGroup3 = 3;
  p.RadioGroup4 = 2;
  p.RadioGroup5 = 0;
  p.RadioGroup_PV = 0;
  p.Edit1 = QStringLiteral("0,99");
  p.CheckBox1 = p.CheckBox2 = p.CheckBox3 = p.CheckBox5 = p.CheckBox6 = true;
  p.CheckBox_GestFdiff = p.CheckBox_CpXml = p.CheckBox_Arch = p.CheckBox_DscrLung = true;
  p.CheckBox_Bloc = p.CheckBox_EAN = true;
  p.CheckBox7 = p.CheckBox_SpXml = p.CheckBox_Contab = false;
  return p;
}

bool SalvaParametriImportazione(const QString& percorso, const ParametriImportazioneDoc& p) {
  QStringList r{
      QStringLiteral("V.1"), Intero(p.RadioGroup1), Intero(p.RadioGroup2_DataDoc),
      Intero(p.RadioGroup3), Intero(p.RadioGroup4), Intero(p.RadioGroup5),
      Intero(p.RadioGroup_DaDoc), Intero(p.RadioGroup_EDI), p.Edit1, p.Edit2, RigaFlag(p.CheckBox1),
      RigaFlag(p.CheckBox3), RigaFlag(p.CheckBox5), RigaFlag(p.CheckBox6), RigaFlag(p.CheckBox7),
      Intero(p.RadioGroup_PV), RigaFlag(p.CheckBox_GestFdiff), RigaFlag(p.CheckBox_SpXml),
      RigaFlag(p.CheckBox_CpXml), RigaFlag(p.CheckBox_Arch), RigaFlag(p.CheckBox_DscrLung),
      RigaFlag(p.CheckBox_Bloc), RigaFlag(p.CheckBox2), RigaFlag(p.CheckBox_Contab),
      // Written inverted, so that a file without this line reads it as checked.
      RigaFlag(!p.CheckBox_EAN)};
  QString motivo;
  if (!platform::SalvaFileIntero(percorso, platform::AWindows1252(r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), &motivo)) {
    MostraErrore(QStringLiteral("Impossibile salvare i parametri in ") + percorso + QStringLiteral(": ") + motivo);
    return false;
  }
  return true;
}

bool LeggiParametriImportazione(const QString& percorso, ParametriImportazioneDoc& p) {
  QByteArray dati;
  if (!platform::EsisteFile(percorso) || !platform::LeggiFileIntero(platform::TrovaPercorso(percorso), dati))
    return false;
  QStringList r = QString::fromLatin1(dati).split(QLatin1Char('\n'));
  for (QString& s : r) s = s.trimmed();
  int i = 1;
  bool errato = false;
  auto intero = [&](int& v) {
    if (i >= r.size()) return;
    const QString s = r[i++];
    bool ok = true;
    const int n = s.isEmpty() ? 0 : s.toInt(&ok);
    if (ok) v = n; else errato = true;
  };
  auto testo = [&](QString& v) { if (i < r.size()) v = r[i++]; };
  auto flag = [&](bool& v) { if (i < r.size()) v = r[i++] == QLatin1String("1"); };
  intero(p.RadioGroup1);
  intero(p.RadioGroup2_DataDoc);
  intero(p.RadioGroup3);
  intero(p.RadioGroup4);
  intero(p.RadioGroup5);
  intero(p.RadioGroup_DaDoc);
  intero(p.RadioGroup_EDI);
  testo(p.Edit1);
  testo(p.Edit2);
  flag(p.CheckBox1);
  flag(p.CheckBox3);
  flag(p.CheckBox5);
  flag(p.CheckBox6);
  flag(p.CheckBox7);
  intero(p.RadioGroup_PV);
  flag(p.CheckBox_GestFdiff);
  flag(p.CheckBox_SpXml);
  flag(p.CheckBox_CpXml);
  flag(p.CheckBox_Arch);
  flag(p.CheckBox_DscrLung);
  flag(p.CheckBox_Bloc);
  flag(p.CheckBox2);
  flag(p.CheckBox_Contab);
  bool eanInvertito = false;
  flag(eanInvertito);
  p.CheckBox_EAN = !eanInvertito;
  if (p.CheckBox_CpXml && p.CheckBox_SpXml) p.CheckBox_SpXml = false;
  if (errato) MostraErrore(QStringLiteral("Dati numerici errati nel file ") + percorso);
  return true;
}

double MassimoAbbuono(const QString& testo) {
  QString s = testo.trimmed();
  s.remove(QLatin1Char('.'));
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = s.toDouble(&ok);
  return ok && v != 0 ? std::fabs(v) : 0.99;
}

namespace {

bool SembraXml(const QByteArray& dati) {
  int i = 0;
  if (dati.startsWith("\xEF\xBB\xBF")) i = 3;
  while (i < dati.size() && (dati[i] == ' ' || dati[i] == '\r' || dati[i] == '\n' || dati[i] == '\t')) ++i;
  return i < dati.size() && dati[i] == '<';
}

}  // namespace

FileFEDecodificato DecodificaFatturaFirmata(const QString& percorso) {
  FileFEDecodificato r;
  QFileInfo info(platform::TrovaPercorso(percorso));
  if (!info.exists()) {
    r.errore = QStringLiteral("il file non esiste");
    return r;
  }
  // A signed file holds the XML plus signatures and certificates, and Base64 adds a third.
  if (info.size() > 2 * DimensioneMassimaXmlRicevuto) {
    r.errore = QStringLiteral("il file è troppo grande (%1 byte)").arg(info.size());
    return r;
  }
  QByteArray dati;
  if (!platform::LeggiFileIntero(info.filePath(), dati)) {
    r.errore = QStringLiteral("il file non si può leggere");
    return r;
  }
  if (SembraXml(dati)) {
    r.xml = dati;
    return r;
  }
  InizializzaOpenSSL();
  auto apri = [&](const QByteArray& grezzi) -> bool {
    TPKCS7 p;
    p.OpenDati(grezzi);
    if (!p.Aperto()) return false;
    r.firmato = true;
    try {
      if (!p.VerifyData()) {
        r.errore = QStringLiteral("la firma digitale del file non è valida (il contenuto non corrisponde alla firma)");
        return true;
      }
      r.xml = p.Content();
    } catch (const EOpenSSL& e) {
      r.errore = QStringLiteral("la firma digitale del file non è valida: ") + e.Messaggio();
      r.xml.clear();
    }
    return true;
  };
  if (!apri(dati)) {
    const QByteArray decodificati = DecodificaBase64Firmato(dati, false);
    if (decodificati.isEmpty() || !apri(decodificati)) {
      r.errore = QStringLiteral("il file non è un XML né un file firmato (p7m) leggibile");
      return r;
    }
  }
  if (r.errore.isEmpty() && !SembraXml(r.xml)) {
    r.errore = QStringLiteral("il contenuto firmato non è un file XML");
    r.xml.clear();
  }
  if (!r.errore.isEmpty()) r.xml.clear();
  return r;
}

QString ControllaStrutturaFatturaPA(const AlberoXmlRicevuto& a) {
  const QString radice = a.NomeRadice();
  const QString versione = a.AttributoRadice(QStringLiteral("versione")).toUpper();
  if (radice == QLatin1String("FatturaElettronica")) {
    if (versione != QLatin1String("FPA12") && versione != QLatin1String("FPR12"))
      return QStringLiteral("versione del formato non gestita (") +
             (versione.isEmpty() ? QStringLiteral("non indicata") : versione) +
             QStringLiteral("): si importano le versioni FPA12, FPR12 e FSM10");
  } else if (radice == QLatin1String("FatturaElettronicaSemplificata")) {
    if (versione != QLatin1String("FSM10"))
      return QStringLiteral("versione del formato non gestita (") +
             (versione.isEmpty() ? QStringLiteral("non indicata") : versione) +
             QStringLiteral("): si importano le versioni FPA12, FPR12 e FSM10");
  } else {
    return QStringLiteral("il file non è una fattura elettronica (elemento radice <") + radice +
           QStringLiteral(">)");
  }
  // The root's name alone does not make an invoice: it must be the element of the FatturaPA
  // schema of its version (1.2 for FPA12 and FPR12, 1.0 for the simplified FSM10).
  const QString atteso =
      QString::fromLatin1(radice == QLatin1String("FatturaElettronica") ? NamespaceFatturaPA12
                                                                        : NamespaceSemplificata10);
  if (a.NamespaceRadice() != atteso)
    return QStringLiteral("il file non è una fattura elettronica valida: l'elemento radice <") +
           radice + QStringLiteral("> ha lo spazio dei nomi ") +
           (a.NamespaceRadice().isEmpty()
                ? QStringLiteral("vuoto")
                : QLatin1Char('"') + a.NamespaceRadice() + QLatin1Char('"')) +
           QStringLiteral(" invece di \"") + atteso + QLatin1Char('"');
  // FormatoTrasmissione is not among them: the reader takes "FPA12" for a missing one.
  static const char* const Obbligatori[] = {
      "FatturaElettronicaHeader",
      "FatturaElettronicaHeader,DatiTrasmissione",
      "FatturaElettronicaHeader,DatiTrasmissione,IdTrasmittente",
      "FatturaElettronicaHeader,DatiTrasmissione,IdTrasmittente,IdPaese",
      "FatturaElettronicaHeader,DatiTrasmissione,IdTrasmittente,IdCodice",
      "FatturaElettronicaHeader,DatiTrasmissione,ProgressivoInvio",
      "FatturaElettronicaHeader,DatiTrasmissione,CodiceDestinatario",
      "FatturaElettronicaHeader,CedentePrestatore",
      "FatturaElettronicaHeader,CessionarioCommittente",
      "FatturaElettronicaBody",
      "FatturaElettronicaBody,DatiGenerali",
      "FatturaElettronicaBody,DatiGenerali,DatiGeneraliDocumento",
      "FatturaElettronicaBody,DatiGenerali,DatiGeneraliDocumento,TipoDocumento",
      "FatturaElettronicaBody,DatiGenerali,DatiGeneraliDocumento,Divisa",
      "FatturaElettronicaBody,DatiGenerali,DatiGeneraliDocumento,Data",
      "FatturaElettronicaBody,DatiGenerali,DatiGeneraliDocumento,Numero",
      "FatturaElettronicaBody,DatiBeniServizi",
  };
  const QString prefisso = radice + QLatin1Char(',');
  for (const char* p : Obbligatori) {
    const QString percorso = QString::fromLatin1(p);
    if (a.Trova(prefisso + percorso) < 0)
      return QStringLiteral("manca l'elemento obbligatorio <") + percorso.section(QLatin1Char(','), -1) +
             QStringLiteral("> (") + QString(percorso).replace(QLatin1Char(','), QLatin1Char('/')) +
             QStringLiteral(")");
  }
  return QString();
}

namespace {

// The store imported into: a document value with its type, year and series.
Documento ArchivioImportazione(const ContestoImportazioneDoc& c) {
  Documento archivio;
  archivio.Tipo = c.tipo;
  archivio.Anno = c.anno;
  archivio.Bollettario = c.serie;
  return archivio;
}

// The parameters of the type and series imported into (prices with VAT, description length,
// withholding): loaded when another set is in use. The series becomes the type's current one,
// so that the loaded set stays that of the type's current series.
void CaricaParametriImportazione(const ContestoImportazioneDoc& c) {
  ImpostaBollettario(c.tipo, c.serie);
  const QString parametri = NomeFileSysDoc(c.tipo, c.serie);
  if (NomeFileParamDoc != parametri) CaricaParamDoc(c.tipo, c.serie, parametri);
}

QString NomeNudo(const QString& file) { return QFileInfo(file).fileName(); }

// The counterpart's registry record completes the header read from the file.
void CompletaTestataImport(RecArchivio* registro, bool vendita, bool riempiVuoti, bool archivia,
                           Documento& doc) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  if (registro == nullptr) return;
  const ELEM* e = nullptr;
  for (const ELEM* x = registro->PE; x != nullptr; x = x->Psucc)
    if (x->CodiceInt == t.NOMECLIFATT) {
      e = x;
      break;
    }
  if (e == nullptr) return;
  auto campo = [&](int n) { return TestoCampoElementoNum(registro, e, n).trimmed(); };
  t.Zona = campo(7);
  const int listino = campo(21).toInt();
  if (listino > 0) t.Listino = listino;
  t.NuovoCli = campo(15).isEmpty() && campo(16).isEmpty();
  const int base = vendita ? 22 : 38;
  t.CodCli1 = campo(base).toInt();
  t.CodCli2 = campo(base + 1).toInt();
  t.CodCli3 = campo(base + 2).toInt();
  t.sRegPnotaDoc2 = vendita ? QString() : campo(22);
  if (NumUtenteInCodice3Ok) {
    const int utente = CodiceUtenteCorrente();
    t.CodCli3 = utente > 200 ? utente - 200 : utente;
  }
  // A supplier's own prefix of article codes goes before every code of the rows.
  if (!vendita && CampoAttivoValido(registro, 51)) {
    const QString prefisso = campo(51);
    if (!prefisso.isEmpty())
      for (ARTC& r : doc.Righe)
        if (!r.REC.CodArt.trimmed().isEmpty()) r.REC.CodArt = prefisso + r.REC.CodArt;
  }
  if (riempiVuoti) {
    auto riempi = [&](QString& v, int n) { if (v.trimmed().isEmpty()) v = campo(n); };
    riempi(t.DestFattInd, 3);
    riempi(t.DestFattCit, 4);
    riempi(t.Prov, 5);
    riempi(t.Cap, 6);
    if (!archivia) {
      riempi(t.DestFattNom1, 1);
      riempi(t.DestFattNom2, 2);
      riempi(t.PartitaIva, 9);
      riempi(t.CodiceFisc, 10);
    }
  }
}

QString Importo(double v) {
  return ImportoStd(v).trimmed();
}

// The duplicate check in the store of archivio, through the run's index when a run of imports
// keeps one.
int CercaDuplicato(const Documento& archivio, int codiceControparte, int numeroProprio, int giorno,
                   bool fileFE, const QString& nomeFileFE, const QString& nomeDestinazione,
                   const QString& indirizzoDestinazione, const QString& cittaDestinazione,
                   const QString& nome1, const QString& nome2, const QString& numero, int mese,
                   int anno) {
  if (IndiceDuplicatiDoc* indice = SessioneImportazioneDoc::Indice())
    return indice->Cerca(archivio, codiceControparte, numeroProprio, giorno, fileFE, nomeFileFE,
                         nomeDestinazione, indirizzoDestinazione, cittaDestinazione, nome1, nome2,
                         numero, mese, anno);
  return CercaDocumentoDuplicato(archivio, codiceControparte, numeroProprio, giorno, fileFE,
                                 nomeFileFE, nomeDestinazione, indirizzoDestinazione,
                                 cittaDestinazione, nome1, nome2, numero, mese, anno);
}

}  // namespace

namespace {

// The thousands separator is off while a file is imported (numbers read and written plain)
// and back as it was on every way out of the import.
class SeparatoreMigliaiaSpento {
 public:
  SeparatoreMigliaiaSpento() : prima_(SeparatoreMigliaia) { SeparatoreMigliaia = 0; }
  ~SeparatoreMigliaiaSpento() { SeparatoreMigliaia = prima_; }
  SeparatoreMigliaiaSpento(const SeparatoreMigliaiaSpento&) = delete;
  SeparatoreMigliaiaSpento& operator=(const SeparatoreMigliaiaSpento&) = delete;

 private:
  int prima_;
};

// The preset values queued for the record editor are dropped on every way out of an import,
// so that a later insertion does not start from a refused document's counterpart.
class PreimpostatiImportAzzerati {
 public:
  PreimpostatiImportAzzerati() = default;
  ~PreimpostatiImportAzzerati() { AzzeraValoriPreimpostati(); }
  PreimpostatiImportAzzerati(const PreimpostatiImportAzzerati&) = delete;
  PreimpostatiImportAzzerati& operator=(const PreimpostatiImportAzzerati&) = delete;
};

RisultatoImportazioneDoc EsitoRifiutoImport(const QString& file, const QString& motivo,
                                            bool mostra) {
  RisultatoImportazioneDoc esito;
  esito.esito = EsitoImportazioneDoc::Rifiutato;
  esito.motivo = motivo;
  if (mostra)
    MostraErrore(QStringLiteral("Importazione: [") + NomeNudo(file) +
                 QStringLiteral("] non riuscita: ") + motivo);
  return esito;
}

RisultatoImportazioneDoc EsitoDuplicatoImport(int numero) {
  RisultatoImportazioneDoc esito;
  esito.esito = EsitoImportazioneDoc::Duplicato;
  esito.numero = numero;
  esito.motivo = QStringLiteral("documento simile già presente (N. ") + QString::number(numero) +
                 QLatin1Char(')');
  return esito;
}

bool DocDiVenditaImport(int tipo) {
  return tipo <= 4 && tipo != TipoDocFatturaAcquisto;
}

// What happens to the file once its document is saved: deleted (after a question with item 2)
// or moved into the history folder beside it. A file that stays where it was is reported: in
// the off-line folder it would be imported again.
void OperazioneSulFileImportato(const QString& file, int opzione) {
  if (opzione == 1 ||
      (opzione == 2 && Conferma(QStringLiteral("Cancello il file importato: ") + file))) {
    if (!platform::RimuoviFile(platform::TrovaPercorso(file)))
      MostraErrore(QStringLiteral("Impossibile cancellare il file importato ") + file);
  } else if (opzione == 3) {
    const QString reale = platform::TrovaPercorso(file);
    const QString storico = QFileInfo(reale).absolutePath() + QStringLiteral("/Archivio Storico");
    QDir().mkpath(storico);
    const QString dest = storico + QLatin1Char('/') + QFileInfo(reale).fileName();
    // One rename replaces an earlier copy of the same name: a failed move leaves both files.
    if (!platform::SostituisciConRinomina(reale, dest))
      MostraErrore(QStringLiteral("Impossibile spostare il file importato in ") + dest);
  }
}

}  // namespace

std::optional<RisultatoImportazioneDoc> ControllaFileGiaImportato(const QString& file,
                                                                  const ParametriImportazioneDoc& p,
                                                                  const ContestoImportazioneDoc& c,
                                                                  bool& accettato) {
  accettato = false;
  const QString nomeNudoFile = NomeNudoFileFE(file);
  if (p.RadioGroup4 == 1 || nomeNudoFile.isEmpty()) return std::nullopt;
  const int trovato =
      CercaDuplicato(ArchivioImportazione(c), 0, 0, 0, true, nomeNudoFile, QString(), QString(),
                     QString(), QString(), QString(), QString(), 0, 0);
  if (trovato <= 0) return std::nullopt;
  if (p.RadioGroup4 == 0 &&
      Conferma(QStringLiteral("Documento simile presente con il N. progressivo ") +
               QString::number(trovato) + QStringLiteral("\r\n Procedo con l'importazione"))) {
    accettato = true;
    return std::nullopt;
  }
  RisultatoImportazioneDoc esito = EsitoDuplicatoImport(trovato);
  esito.motivo = QStringLiteral("file già importato nel documento N. ") + QString::number(trovato);
  return esito;
}

RisultatoImportazioneDoc ImportaFatturaElettronica(const QString& file, const ParametriImportazioneDoc& p,
                                                   const ContestoImportazioneDoc& c) {
  const SeparatoreMigliaiaSpento separatore;
  const PreimpostatiImportAzzerati preimpostati;
  CaricaParametriImportazione(c);
  const bool vendita = DocDiVenditaImport(c.tipo);
  const QString nomeNudoFile = NomeNudoFileFE(file);

  // The same file imported before: found by the e-invoice file name kept in the header.
  LetturaImportazioneDoc letto;
  letto.fonte = FonteImportazioneDoc::FatturaElettronica;
  letto.file = file;
  if (auto fine = ControllaFileGiaImportato(file, p, c, letto.duplicatoAccettato)) return *fine;

  // Decoding, the element tree and the structure, before anything is written.
  const FileFEDecodificato decodificato = DecodificaFatturaFirmata(file);
  if (!decodificato.errore.isEmpty()) return EsitoRifiutoImport(file, decodificato.errore, true);
  AlberoXmlRicevuto alberoLocale;
  AlberoXmlRicevuto& albero = c.albero != nullptr ? *c.albero : alberoLocale;
  const QString errore = albero.Carica(decodificato.xml);
  if (!errore.isEmpty()) return EsitoRifiutoImport(file, errore, true);
  const QString struttura = ControllaStrutturaFatturaPA(albero);
  if (!struttura.isEmpty()) return EsitoRifiutoImport(file, struttura, true);

  RecArchivio* registro = vendita ? ArchivioClienti : ArchivioFornitori;
  OpzioniLetturaFE o;
  o.tipoDoc = c.tipo;
  o.vendita = vendita;
  o.annoImportazione = c.anno;
  o.escludiDuplicati = p.RadioGroup4 == 2;
  o.riportaRiferimentiDdt = p.CheckBox5;
  o.prioritaEan = p.CheckBox_EAN;
  o.puntoVendita = p.RadioGroup_PV;
  o.suddividiDescrizioni = p.CheckBox_DscrLung;
  o.lunghezzaDescrizione = LarghezzaDescrizione;
  o.fattureDifferite = p.CheckBox_GestFdiff;
  o.controllaCodiciDuplicati = p.CheckBox6;
  o.decodificaPerDescrizione = p.CheckBox1;
  o.prezziIvati = PrezziIvaInclusa(c.tipo);
  o.nomeDocTipo = NomeDocumento.isEmpty() ? NomeTipoDoc(c.tipo) : NomeDocumento;
  o.partitaIvaAzienda = DatiMittenteFE.IdCodice;
  o.cartellaFE = CartellaFattureElettroniche();

  Documento doc;
  doc.Tipo = c.tipo;
  doc.Anno = c.anno;
  doc.Bollettario = c.serie;
  doc.Chiave = ChiaveDocAzzerata();
  doc.Testata = TestataDocNuova();
  DatiFatturaElettronica dati;
  ContestoLetturaFE ctx;
  ctx.nomeFile = file;
  ctx.semplificata = albero.NomeRadice() == QLatin1String("FatturaElettronicaSemplificata") ||
                     FileFatturaSemplificata(decodificato.xml);
  if (!LeggiFatturaElettronica(albero, registro, o, doc, dati, ctx))
    return EsitoRifiutoImport(
        file,
        QStringLiteral("mancano la Partita IVA e il Codice Fiscale del ") +
            (vendita ? QStringLiteral("cliente") : QStringLiteral("fornitore")),
        true);

  letto.nuovaControparte = ctx.nuovaControparte;
  letto.haTotaleImportato = ctx.haTotaleImportato;
  letto.totaleImportato = ctx.totaleImportato;
  // A new counterpart's record takes the e-invoice fields too.
  letto.preimpostaControparte = [&dati] {
    AggiungiValoreNonVuoto(dati.Ed_IT6, 50);
    AggiungiValore(FlagInSN(dati.CheckBox_Fis6), 49);
  };
  // Archived only once the document is saved: a refused import leaves no copy behind.
  letto.dopoSalvataggio = [&](const Documento& salvato) {
    if (!p.CheckBox_Arch || (c.tipo != TipoDocFattura && c.tipo != TipoDocFatturaAcquisto)) return;
    QString motivo;
    if (c.tipo == TipoDocFatturaAcquisto) {
      RegistraAcquisizioneXmlDati(salvato, decodificato.xml,
                                  decodificato.firmato ? file : QString());
    } else {
      const QString cartella = CartellaAnnoFE(salvato.Anno);
      QDir().mkpath(cartella);
      const QString copia = cartella + QLatin1Char('/') + nomeNudoFile + QStringLiteral(".xml");
      if (platform::SalvaFileIntero(copia, decodificato.xml, &motivo)) {
        // The phase record of the issued invoice (emission and signature) is kept from the
        // copy, in the saved document's year folder.
        PreparaCartellaAnnoXml(salvato.Anno);
        RegistraFasi12Xml(salvato, copia, decodificato.firmato ? file : QString());
      } else {
        MostraErrore(QStringLiteral("Impossibile copiare la fattura in ") + copia +
                     QStringLiteral(": ") + motivo);
      }
    }
    if (p.CheckBox_CpXml || p.CheckBox_SpXml) {
      const QString storico = CartellaFattureElettroniche() + QStringLiteral("/Archivio Storico");
      QDir().mkpath(storico);
      const QString dest = storico + QLatin1Char('/') + nomeNudoFile + QStringLiteral(".xml");
      if (!platform::SalvaFileIntero(dest, decodificato.xml, &motivo))
        MostraErrore(QStringLiteral("Impossibile copiare la fattura in ") + dest +
                     QStringLiteral(": ") + motivo);
    }
  };
  return CompletaESalvaDocumentoImportato(doc, letto, p, c);
}

namespace {

// A source read by a reader of the counterpart's registry (the program's own lists, EDI
// files), then completed, checked and saved as every source is. The reader tells the person
// why a file cannot be read; rifiuto is the reason the result gives.
RisultatoImportazioneDoc ImportaConLettore(
    const QString& file, const ParametriImportazioneDoc& p, const ContestoImportazioneDoc& c,
    FonteImportazioneDoc fonte, const QString& rifiuto,
    const std::function<bool(Documento&, RecArchivio*, bool&, const QString&)>& leggi) {
  const SeparatoreMigliaiaSpento separatore;
  const PreimpostatiImportAzzerati preimpostati;
  CaricaParametriImportazione(c);
  LetturaImportazioneDoc letto;
  letto.fonte = fonte;
  letto.file = file;
  if (auto fine = ControllaFileGiaImportato(file, p, c, letto.duplicatoAccettato)) return *fine;

  Documento doc;
  doc.Tipo = c.tipo;
  doc.Anno = c.anno;
  doc.Bollettario = c.serie;
  doc.Chiave = ChiaveDocAzzerata();
  RecArchivio* registro = DocDiVenditaImport(c.tipo) ? ArchivioClienti : ArchivioFornitori;
  if (!leggi(doc, registro, letto.nuovaControparte, file))
    return EsitoRifiutoImport(file, rifiuto, false);
  return CompletaESalvaDocumentoImportato(doc, letto, p, c);
}

}  // namespace

RisultatoImportazioneDoc ImportaListaDocumento(const QString& file,
                                               const ParametriImportazioneDoc& p,
                                               const ContestoImportazioneDoc& c) {
  // The counterpart's record a list carries stays queued as the preset values of a new
  // counterpart.
  return ImportaConLettore(file, p, c, FonteImportazioneDoc::ListaDocumenti,
                           QStringLiteral("lista del documento non leggibile"), LeggiListaDoc);
}

RisultatoImportazioneDoc ImportaFileEdi(const QString& file, const ParametriImportazioneDoc& p,
                                        const ContestoImportazioneDoc& c) {
  return ImportaConLettore(file, p, c, FonteImportazioneDoc::Edi,
                           QStringLiteral("file EDI non leggibile"), LeggiFileEdi);
}

int ImportaFileCsv(const QString& file, const ParametriImportazioneDoc& p,
                   const ContestoImportazioneDoc& c) {
  auto leggi = [](Documento& doc, RecArchivio* registro, bool& nuova, const QString& f) {
    return LeggiDocumentoCsv(doc, registro, nuova, f);
  };
  const int parti = DividiFileCsv(c.tipo, c.serie, file);
  if (parti < 0) return 0;
  if (parti <= 1) {
    // A file of one document is read whole, as the person chose it.
    if (parti == 1) platform::RimuoviFile(NomeFileDocCsv(1));
    return ImportaConLettore(file, p, c, FonteImportazioneDoc::Csv,
                             QStringLiteral("file csv non leggibile"), leggi)
                       .esito == EsitoImportazioneDoc::Importato
               ? 1
               : 0;
  }
  // Each document from its own file; the file read is dealt with once all are in.
  ParametriImportazioneDoc q = p;
  q.RadioGroup3 = 0;
  int importati = 0;
  for (int k = 1; k <= parti; ++k) {
    const QString parte = NomeFileDocCsv(k);
    if (ImportaConLettore(parte, q, c, FonteImportazioneDoc::Csv,
                          QStringLiteral("file csv non leggibile"), leggi)
            .esito == EsitoImportazioneDoc::Importato)
      ++importati;
    platform::RimuoviFile(parte);
  }
  if (importati == parti) OperazioneSulFileImportato(file, p.RadioGroup3);
  return importati;
}

RisultatoImportazioneDoc CompletaESalvaDocumentoImportato(Documento& doc,
                                                          const LetturaImportazioneDoc& letto,
                                                          const ParametriImportazioneDoc& p,
                                                          const ContestoImportazioneDoc& c) {
  const QString& file = letto.file;
  const bool fe = letto.fonte == FonteImportazioneDoc::FatturaElettronica;
  RisultatoImportazioneDoc esito;
  CaricaParametriImportazione(c);
  const Documento archivio = ArchivioImportazione(c);
  const bool vendita = DocDiVenditaImport(c.tipo);
  RecArchivio* registro = vendita ? ArchivioClienti : ArchivioFornitori;
  doc.Tipo = c.tipo;
  doc.Anno = c.anno;
  doc.Bollettario = c.serie;
  Rec_TestFatt2v& t = doc.Testata.REC;
  const QString nomeDocTipo = NomeDocumento.isEmpty() ? NomeTipoDoc(c.tipo) : NomeDocumento;
  // "Archivia la Fattura Elettronica importata" is shown only for e-invoices of the invoice
  // types; while shown and checked the date and number are those of the file.
  const bool archivia =
      fe && p.CheckBox_Arch && (c.tipo == TipoDocFattura || c.tipo == TipoDocFatturaAcquisto);

  // A document of another year is left out (duplicates excluded silently) or, asked, imported
  // into this year with its date moved into it.
  if (p.RadioGroup4 != 1 && t.DAA != 0 && t.DAA != c.anno) {
    if (p.RadioGroup4 == 2) {
      AnnoDocAltroAnno = t.DAA;
      esito.esito = EsitoImportazioneDoc::AltroAnno;
      esito.motivo = QStringLiteral("documento dell'anno ") + QString::number(t.DAA);
      return esito;
    }
    if (!Conferma(QStringLiteral("Documento relativo ad un diverso anno contabile: ") + QString::number(t.DAA) +
                  QStringLiteral("\r\n Procedo con l'importazione in questo anno contabile: ") +
                  QString::number(c.anno) + QStringLiteral(" modificando la data del documento")))
      return EsitoRifiutoImport(file, QStringLiteral("documento di un altro anno non importato"),
                                false);
    const QDate nuova = t.DAA > c.anno ? QDate(c.anno, 12, 31) : QDate(c.anno, 1, 1);
    t.DGG = static_cast<std::uint16_t>(nuova.day());
    t.DMM = static_cast<std::uint16_t>(nuova.month());
    t.DAA = static_cast<std::uint16_t>(nuova.year());
  }

  // Number and date.
  const std::optional<int> prossimo = ProssimoNumeroDoc(c.tipo, c.anno, c.serie);
  if (!prossimo)
    return EsitoRifiutoImport(
        file, QStringLiteral("l'archivio dei documenti è bloccato da un'altra postazione"), true);
  doc.Numero = *prossimo;
  t.NumDoc = doc.Numero;
  if (t.NomeDoc.isEmpty()) t.NomeDoc = nomeDocTipo;
  const bool dataAggiornata = p.RadioGroup2_DataDoc == 1 && c.dataAggiornataVisibile && !archivia &&
                              c.dataAggiornata.isValid();
  if (dataAggiornata || (letto.fonte == FonteImportazioneDoc::Csv && t.NUM_FATT < 1 &&
                         t.ALFN_FATT2.trimmed().isEmpty())) {
    t.NUM_FATT = 0;
    t.ALFN_FATT2.clear();
  }
  if (dataAggiornata) {
    t.DGG = static_cast<std::uint16_t>(c.dataAggiornata.day());
    t.DMM = static_cast<std::uint16_t>(c.dataAggiornata.month());
    t.DAA = static_cast<std::uint16_t>(c.dataAggiornata.year());
  } else if (letto.fonte == FonteImportazioneDoc::Csv && t.DGG == 0) {
    t.DGG = static_cast<std::uint16_t>(GiornoLavoro);
    t.DMM = static_cast<std::uint16_t>(MeseLavoro);
    t.DAA = static_cast<std::uint16_t>(AnnoLavoro);
  }
  if (t.NUM_FATT == 0 && InizializzaNumero) AssegnaNumeroFiscale(doc, NumerazioneTipo(c.tipo, c.serie));

  // A similar document already in the store (same counterpart, number and date by default).
  // A new counterpart has no code yet to compare.
  if (p.RadioGroup4 != 1 && !letto.nuovaControparte) {
    const int simile = CercaDuplicato(archivio, t.NOMECLIFATT, doc.Numero, t.DGG, false, QString(),
                                      t.DestMercNom, t.DestMercInd, t.DestMercCit, t.DestFattNom1,
                                      t.DestFattNom2, NumeroDocStampa(t), t.DMM, t.DAA);
    if (simile > 0 && simile != doc.Numero) {
      if (p.RadioGroup4 == 2) return EsitoDuplicatoImport(simile);
      if (!letto.duplicatoAccettato) {
        if (!Conferma(QStringLiteral("Documento simile presente con il N. progressivo ") +
                      QString::number(simile) + QStringLiteral("\r\n Procedo con l'importazione")))
          return EsitoDuplicatoImport(simile);
        Avvisa(QStringLiteral(
            "Controllare se di tratta di documento duplicato e in caso affermativo cancellarlo."));
      }
    }
  }

  // A new counterpart: inserted into its registry (asked unless automatic).
  if (letto.nuovaControparte) {
    t.NOMECLIFATT = CodiceControparteNuova;
    const QString parola = vendita ? QStringLiteral("Cliente") : QStringLiteral("Fornitore");
    if (!t.DestFattNom1.trimmed().isEmpty() && registro != nullptr &&
        (p.CheckBox7 || Conferma(QStringLiteral("Trovato un nuovo ") + parola + QStringLiteral(": \"") +
                                 t.DestFattNom1 + QStringLiteral("\" Vuoi inserirlo")))) {
      const ELEM* ultimoPrima = nullptr;
      for (const ELEM* e = registro->PE; e != nullptr; e = e->Psucc) ultimoPrima = e;
      const int codicePrima = ultimoPrima != nullptr ? ultimoPrima->CodiceInt : -1;
      // A list carries the counterpart's whole exported record (queued by its reader): it comes
      // after the header's values, so that an empty header value (an address the document did
      // not repeat) does not blank what the record holds. Other files start from the header.
      const QString campiRecord = ListaCampiPreimpostati;
      const QString scostamentiRecord = ListaScostamentiPreimpostati;
      const QString valoriRecord = ListaValoriPreimpostati;
      AzzeraValoriPreimpostati();
      PreimpostaAnagraficaDaTestata(c.tipo, t);
      if (letto.preimpostaControparte) letto.preimpostaControparte();
      if (letto.fonte == FonteImportazioneDoc::ListaDocumenti) {
        ListaCampiPreimpostati += campiRecord;
        ListaScostamentiPreimpostati += scostamentiRecord;
        ListaValoriPreimpostati += valoriRecord;
      }
      InserisciAnagrafica(registro, true, false, nullptr, p.CheckBox7, false);
      AzzeraValoriPreimpostati();
      const ELEM* ultimo = nullptr;
      for (const ELEM* e = registro->PE; e != nullptr; e = e->Psucc) ultimo = e;
      if (ultimo != nullptr && ultimo->CodiceInt != codicePrima) t.NOMECLIFATT = ultimo->CodiceInt;
    }
  }
  AzzeraValoriPreimpostati();
  doc.Chiave.REC.NOMECLIFATT = t.NOMECLIFATT;
  CompletaTestataImport(registro, vendita, p.CheckBox2 && t.NOMECLIFATT != CodiceControparteNuova,
                        p.CheckBox_Arch, doc);

  // VAT on a cash basis for the invoice types, when both the system and the type use it.
  if ((c.tipo == TipoDocFattura || c.tipo == TipoDocFatturaAcquisto) && IvaPerCassaOk &&
      IvaPerCassaIniz && t.TpIvaPerCassa == 0)
    t.TpIvaPerCassa = 1;

  // Totals. A withholding or a contribution switches the type's handling of them on, for good.
  if ((t.TotaleRitAcc != 0 || t.TotaleContrb != 0) && !GestioneRitenuta) {
    GestioneRitenuta = true;
    if (NomeFileParamDoc == NomeFileSysDoc(c.tipo, c.serie)) SalvaParamDoc(NomeFileParamDoc);
  }
  const double ritenutaLetta = t.TotaleRitAcc;
  const float aliquotaLetta = t.PercRitAcc;
  CalcolaTotaliDocumento(doc);
  // An e-invoice keeps the withholding the file states.
  if (fe && (std::fabs(std::fabs(t.TotaleRitAcc) - std::fabs(ritenutaLetta)) > 0.03 ||
             std::fabs(std::fabs(t.PercRitAcc) - std::fabs(aliquotaLetta)) > 0.01)) {
    const double base = t.TOT_IMPONIBILE - ImportoEsenteRitenuta;
    t.TotaleRitAcc = ritenutaLetta;
    // The rate follows from the amount read; with no taxable subject to withholding the rate
    // read from the file stays (a division by zero would store an infinite rate).
    t.PercRitAcc = std::fabs(base) > 0.005 ? static_cast<float>(ritenutaLetta / base * 100.0) : aliquotaLetta;
    t.PercImpRit = 0;
    t.TOT_FATTURA = t.TOT_IMPONIBILE + (t.SplitPaymentOk ? 0.0 : t.TOT_IMPOSTA) + t.TOT_NON_SOGG -
                    t.TotaleRitAcc - ContributoDetratto(t);
  }
  const double abbuono = MassimoAbbuono(p.Edit1);
  if (abbuono > 0.01 && letto.haTotaleImportato) {
    const double calcolato = t.TOT_FATTURA + t.TotaleRitAcc + ContributoDetratto(t);
    if (std::fabs(std::fabs(letto.totaleImportato) - std::fabs(calcolato)) > abbuono + 1e-9) {
      MostraErrore(
          QStringLiteral("Verificare il totale del documento N.") + NumeroDocStampa(t) +
          QStringLiteral("\r\n(Importato=") + Importo(letto.totaleImportato) +
          QStringLiteral(" <> Calcolato=") + Importo(calcolato) + QStringLiteral("  Ab=") +
          Importo(abbuono) + QStringLiteral(")\r\n su ") + NomeNudo(file) +
          QStringLiteral(
              "\r\nAttenzione! Il totale viene assegnato e bloccato sul valore \"Importato\"."));
      t.TOT_FATTURA = letto.totaleImportato - ContributoDetratto(t) - t.TotaleRitAcc;
      t.TpBloccaTot = 1;
    }
  }

  // The exchange-system identifier of a file from the certified mail.
  if (!c.rifSdi.isEmpty() && t.sDati_SdI.isEmpty()) {
    DatiFatturaElettronica sdi;
    sdi.Edit8_RifSdi = c.rifSdi;
    sdi.Edit9_Cons = QStringLiteral("Scaricata il ") + OggiPc().toString(QStringLiteral("dd/MM/yyyy"));
    sdi.Edit10_DtCons = c.dataMail;
    sdi.CheckBox_BlocXml = p.CheckBox_Bloc;
    t.sDati_SdI = ComponiDatiSdiFE(sdi);
  }
  if (p.CheckBox_Bloc) t.TpBloccaTot = 1;

  // The save takes the store's exclusive lock; a failed one leaves the file where it is.
  if (!TotaliDocumentoSalvabili(doc))
    return EsitoRifiutoImport(file, QStringLiteral("il documento ha più di 4 aliquote IVA"), true);
  if (!ScriviDocumento(doc, true, true)) {
    // A save that failed may have written part of the document.
    if (IndiceDuplicatiDoc* indice = SessioneImportazioneDoc::Indice()) indice->Invalida();
    return EsitoRifiutoImport(file, QStringLiteral("il documento non è stato salvato"), true);
  }
  AvvisoClienteSenzaPiva(true, c.tipo, c.anno, t);
  AggiornaUltimoNumero(doc);
  LogDocumento(doc, QStringLiteral("Importa documento N. ") + QString::number(doc.Numero) +
                        QStringLiteral(" da ") + NomeNudo(file));
  esito.esito = EsitoImportazioneDoc::Importato;
  esito.numero = doc.Numero;
  if (letto.dopoSalvataggio) letto.dopoSalvataggio(doc);

  // The run's index follows the document as saved and archived.
  if (IndiceDuplicatiDoc* indice = SessioneImportazioneDoc::Indice())
    indice->DocumentoScritto(archivio, doc.Numero);

  // Then the document is shown: in the line editor (posted there when asked) or by a message.
  if (p.RadioGroup5 == 0 || (p.CheckBox_Contab && c.tipo == TipoDocFatturaAcquisto)) {
    ServiziImportazione().ApriDocumento(c.tipo, c.anno, c.serie, doc.Numero,
                                        p.CheckBox_Contab && c.tipo == TipoDocFatturaAcquisto);
    // The person may change or delete documents there.
    if (IndiceDuplicatiDoc* indice = SessioneImportazioneDoc::Indice()) indice->Invalida();
  } else if (p.RadioGroup5 == 1) {
    MostraTesto(NomeTipoDoc(c.tipo) + QStringLiteral(" N. ") + QString::number(doc.Numero) +
                QStringLiteral(" importato"));
  }
  OperazioneSulFileImportato(file, p.RadioGroup3);
  return esito;
}

}  // namespace qo
