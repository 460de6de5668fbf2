/*
 * Keeps the header editor's additional data as rows in memory, between the header's DOMANDE3 and
 * RISPOSTE3 and the grid. MostraDatiAggiuntivi rebuilds the rows from the header, the grid's
 * commands change them, and RegistraDatiAggiuntivi writes them back, so unregistered edits are
 * lost if the rows are rebuilt first. Placeholder values are made from the type's templates in
 * RispostaDatoAggiuntivo. Notices and missing-value warnings read the header and remember when
 * they last appeared. Stamp duty, withholding and work phases each compute a small result from
 * plain arguments, which a second function then applies to the window.
 */
#include "document_header/header_additional_data.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_header/header_store.h"
#include "document_header/party_binding.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/document_einvoice.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/external_programs.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_files.h"
#include "registry/tables/table_window.h"
#include "registry/values/placeholders.h"
#include "registry/values/value_checks.h"
#include "registry/windows/categories.h"

#include <QFileInfo>
#include <QTime>
#include <QUrl>

#include <vector>

namespace qo {

namespace {

// The rows of the additional data as the editor holds them, one a grid row.
std::vector<RigaDatoAggiuntivo> RigheAggiuntive;
// "#P " notices already shown in this editing of the document; the moment of the last "#S "
// notices and of the last warning on missing values.
bool AvvisiUnaVoltaMostrati = false;
// An invalid moment means nothing was shown yet, so the first notice or warning is not held back
// by the interval check.
QDateTime OraAvvisiRipetuti;
QDateTime OraAvvisoMancanti;
// The category count the boxes were filled for.
int CategorieRiempite = -1;

constexpr int LunghezzaMassimaValore = 180;
// Colours of the grid (0xBBGGRR): the mandatory colour is a setting not given here.
constexpr int ColoreBianco = 0xFFFFFF;
constexpr int ColoreNero = 0x000000;
// With blue in the high byte, 0x0000FF is pure red and 0xC0C0FF further down is a pale red, not a
// pale blue.
constexpr int ColoreRosso = 0x0000FF;
constexpr int ColoreMarrone = 0x000080;
constexpr int ColoreObbligatorio = 0xC0C0FF;

// A cell of a row changed by a command: the row takes it and the grid shows it.
void ScriviCellaAggiuntiva(int colonna, int riga, const QString& testo) {
  // The row is changed before the grid, and without the window the row alone is changed. The
  // document is not marked as changed here; the commands that need the mark set it themselves.
  if (riga < 0 || riga >= int(RigheAggiuntive.size())) return;
  CambiaCellaDatiAggiuntivi(colonna, riga, testo);
  if (FormMfat1 != nullptr) FormMfat1->MostraCellaDatoAggiuntivo(colonna, riga, testo);
}

QString ValoreRiga(int riga) {
  return riga >= 0 && riga < int(RigheAggiuntive.size()) ? RigheAggiuntive[std::size_t(riga)].valore
                                                         : QString();
}

bool InizioNotizia(const QString& valore, const char* prefisso) {
  return valore.startsWith(QLatin1String(prefisso), Qt::CaseInsensitive);
}

// A date value as "dd/mm/yyyy hh:mm:ss".
QString TestoDataOra(double valore) {
  // Taking the floor away leaves a fraction of a day: 0.75 gives 64800 seconds, shown as 18:00:00.
  // The remainder turns a fraction that rounds up to 86400 into 0, so the count stays within one
  // day.
  const int secondi = int(std::lround((valore - std::floor(valore)) * 86400.0)) % 86400;
  return DateTimeInGGMMAAAA(valore) + QLatin1Char(' ') +
         QTime(0, 0).addSecs(secondi).toString(QStringLiteral("hh:mm:ss"));
}

double DataValore(const QDateTime& momento) {
  return QDateTimeInDateTime(momento);
}

// An address to open for a value: a web address as it is, else a file.
QUrl IndirizzoValore(const QString& valore) {
  const QString v = valore.trimmed();
  const QUrl url(v);
  // A scheme of one letter is a Windows drive: "C:/doc.pdf" parses with the scheme "c" and must go
  // on to the local file case below.
  if (url.isValid() && url.scheme().size() > 1) return url;
  if (v.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
    return QUrl(QStringLiteral("https://") + v);
  return QUrl::fromLocalFile(v);
}

}  // namespace

void AzzeraStatoAvvisiAggiuntivi() {
  // The rows go too: left in place, RegistraDatiAggiuntivi could write one document's values into
  // the next document's header. The count of -1 stands for boxes not filled yet.
  RigheAggiuntive.clear();
  AvvisiUnaVoltaMostrati = false;
  OraAvvisiRipetuti = {};
  OraAvvisoMancanti = {};
  CategorieRiempite = -1;
}

// --- Additional data.

ColoriDatoAggiuntivo ColoriCellaDatiAggiuntivi(int colonna, int riga) {
  const int n = DomandaRigaDatiAggiuntivi(riga);
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // A question number of 1 or more proves that the row exists, so this test must stay ahead of the
  // indexing of RigheAggiuntive. The name is read from the header but the value from the row, so
  // the colour follows an edit that is not yet registered.
  const bool mancante = n >= 1 && n <= NumDomandeDoc && AvvisaDatoAggiuntivo[n] &&
                        t.DOMANDE3[n].trimmed().isEmpty() == false &&
                        RigheAggiuntive[std::size_t(riga)].valore.trimmed().isEmpty();
  int sfondo = riga % 2 == 0 ? ColoreBianco : ColoreRigheDoc;
  int testo = ColoreNero;
  if (colonna == 0) {
    sfondo = CambiaLuminosita(sfondo, -12);
    testo = mancante ? ColoreRosso : ColoreMarrone;
  } else if (mancante) {
    sfondo = ColoreObbligatorio;
  }
  return {sfondo, testo};
}

int DomandaRigaDatiAggiuntivi(int riga) {
  return riga >= 0 && riga < int(RigheAggiuntive.size())
             ? RigheAggiuntive[std::size_t(riga)].domanda
             : 0;
}

bool DatiAggiuntiviInUso() {
  for (int n = 1; n <= NumDomandeDoc; ++n)
    if (!TestataDocAttiva.REC.DOMANDE3[n].trimmed().isEmpty()) return true;
  return false;
}

const std::vector<RigaDatoAggiuntivo>& RigheDatiAggiuntivi() {
  return RigheAggiuntive;
}

void CambiaCellaDatiAggiuntivi(int colonna, int riga, const QString& testo) {
  // Only the editor's row changes here. The header gets the text when RegistraDatiAggiuntivi runs.
  if (riga < 0 || riga >= int(RigheAggiuntive.size())) return;
  RigaDatoAggiuntivo& r = RigheAggiuntive[std::size_t(riga)];
  if (colonna == 0) r.nome = testo;
  if (colonna == 1) r.valore = testo;
}

void MostraDatiAggiuntivi() {
  // Done before the rows are read, so that they pick up the fresh totals and categories. On a
  // document that may not be changed this does nothing and the stored values are shown.
  AggiornaSegnapostiAggiuntivi(true, true);
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // Must precede the use of NumDomandeUsate and DomandaInPosizione. Positions count from 1 and
  // grid rows from 0, so row 0 shows the question in position 1, whose number can be a different
  // one.
  OrdinaDomandeUsate(false);
  const int righe = std::min(NumDomandeUsate, NumDomandeDoc);
  std::vector<RigaDatoAggiuntivo> nuove(static_cast<std::size_t>(righe));
  bool segnaposti = false;
  for (int r = 0; r < righe; ++r) {
    const int n = DomandaInPosizione(r + 1);
    nuove[std::size_t(r)] = {n, t.DOMANDE3[n], t.RISPOSTE3[n]};
    segnaposti = segnaposti || t.RISPOSTE3[n].contains(QLatin1Char('['));
  }
  RecArchivio* a = ArchivioIntestatario;
  // The party's record is read once for all the rows, and only if some value holds a bracket. With
  // no party element at hand the bracketed names stay as they are.
  if (segnaposti && a != nullptr && a->PElemtr != nullptr) {
    REC_254 record;
    TestoChiaveElemento(a->PElemtr, record);
    for (RigaDatoAggiuntivo& r : nuove) {
      QString valore;
      // The expanded text goes into the row, not the header. It reaches the header only if
      // RegistraDatiAggiuntivi later stores the values.
      EspandiCampiRecord(r.valore, a, record, valore);
      r.valore = valore;
    }
  }
  RigheAggiuntive = std::move(nuove);
  FinestraTestata().MostraRigheDatiAggiuntivi(RigheAggiuntive);
}

void RegistraDatiAggiuntivi() {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const bool valori = FinestraTestata().DatiAggiuntiviMostrati();
  for (const RigaDatoAggiuntivo& r : RigheAggiuntive) {
    // A row with no valid question, such as a default one with number 0, has no place in the
    // header arrays.
    if (r.domanda < 1 || r.domanda > NumDomandeDoc) continue;
    t.DOMANDE3[r.domanda] = PulisciControlli(r.nome);
    if (valori) t.RISPOSTE3[r.domanda] = PulisciControlli(r.valore);
  }
  // Runs after the rows are stored, so for a template with total or category tags the generated
  // value replaces what was typed in the grid. The rows themselves are not reloaded here.
  AggiornaSegnapostiAggiuntivi(true, true);
}

bool AggiornaDatiAggiuntivi(int domanda) {
  // The answers are remade in the header, and the rows are then rebuilt from it even when nothing
  // was remade. Grid edits that must survive have to be registered before this call.
  const bool rifatti = EspandiRisposteDoc(ArchivioIntestatario, domanda);
  if (rifatti) SegnaDettaglioModificato(true);
  AggiornaTitoloTestata();
  MostraDatiAggiuntivi();
  return rifatti;
}

void AggiornaSegnapostiAggiuntivi(bool totali, bool categorie) {
  if (!DocModificabileOk) return;
  // The categories as the editor shows them; without the editor no category tag is made.
  std::optional<std::array<QString, 3>> testiCategorie;
  if (categorie && FormMfat1 != nullptr) {
    testiCategorie.emplace();
    *testiCategorie = FormMfat1->TestiCategorie();
  }
  AggiornaSegnapostiAggiuntivi(DocumentoAttivo(), totali, testiCategorie);
}

void AggiornaSegnapostiAggiuntivi(Documento& doc, bool totali,
                                  const std::optional<std::array<QString, 3>>& categorie) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  for (int n = 1; n <= NumDomandeDoc; ++n) {
    // Each value is made from the type's template and not from the previous answer, so the tags
    // are still there to be replaced on the next call. Templates without both brackets are left
    // alone, and with them whatever the person typed.
    const QString& modello = RispostaDatoAggiuntivo[n];
    if (!modello.contains(QLatin1Char('[')) || !modello.contains(QLatin1Char(']'))) continue;
    if (totali && modello.contains(QLatin1String("[TOT-$C"))) {
      for (int k = 1; k <= NumColonneAggDoc; ++k) {
        const QString tag = QStringLiteral("[TOT-") + SegnapostoColonnaPrezzo(k) + QLatin1Char(']');
        if (!modello.contains(tag)) continue;
        QString totale;
        FormattaNumero(ArrotondaColonna[k], false, totale, SommaColonnaAggRighe(doc.Righe, k));
        t.RISPOSTE3[n] = QString(modello).replace(tag, totale);
      }
    }
    // A missing optional leaves category values untouched, which differs from three empty texts:
    // those would replace the tags with nothing.
    if (categorie && modello.contains(QLatin1String("[CAT-$"))) {
      QString valore = modello;
      static const char* const tag[] = {"[CAT-$A]", "[CAT-$B]", "[CAT-$C]"};
      for (std::size_t i = 0; i < 3; ++i) valore.replace(QLatin1String(tag[i]), (*categorie)[i]);
      // A template whose category tag is none of the three comes out unchanged, and the stored
      // answer is then kept.
      if (valore != modello) t.RISPOSTE3[n] = valore;
    }
  }
}

void ImpostaRispostaAggiuntiva(const QString& testo, int domanda) {
  if (domanda < 1 || domanda > NumDomandeDoc - 1) return;
  TestataDocAttiva.REC.RISPOSTE3[domanda] = testo;
  // Rows are found by question, since row and question numbers differ. A question that has no row
  // is still stored in the header by the line above. Marking the document as changed is left to
  // the caller.
  for (int r = 0; r < int(RigheAggiuntive.size()); ++r)
    if (RigheAggiuntive[std::size_t(r)].domanda == domanda) ScriviCellaAggiuntiva(1, r, testo);
}

// --- The grid's commands.

void TabellaRigaDatiAggiuntivi(int riga) {
  if (!DocModificabileOk) return;
  // A negative row counts as the first one here, while CollegamentoRigaDatiAggiuntivi ignores it.
  riga = std::max(riga, 0);
  const int q = DomandaRigaDatiAggiuntivi(riga);
  if (q < 1 || q > NumDomandeDoc) return;
  RecArchivio* a = ArchivioIntestatario;
  const QString& modello = RispostaDatoAggiuntivo[q];
  // A template that names a field of the party's archive opens that field's own table; otherwise
  // the question's answers file is used. Without an archive the position is 0, which also keeps
  // the test below from touching the null pointer.
  const int posizione = a != nullptr ? CampoSegnapostoInTesto(a, modello) : 0;
  QString tabella;
  QString titolo;
  bool scadenze = false;
  if (posizione >= 1 && posizione <= a->Arita) {
    const INF_CAMPI& campo = a->DatiCampi[std::size_t(posizione)];
    tabella = campo.NFTAB.trimmed() + QStringLiteral(".tab");
    titolo = NomeDatoAggiuntivo[q].trimmed().isEmpty() ? campo.NomeCampo : NomeDatoAggiuntivo[q];
    scadenze = posizione == NumCampoAttivo(a, CampoIntestatario::CodiceScadenze);
  } else {
    tabella = NomeFileRisposte(q);
    titolo = NomeDatoAggiuntivo[q];
  }
  if (titolo.trimmed().isEmpty()) titolo = QStringLiteral("Domanda ") + InteroDueCifre(riga + 1);
  QString scelta;
  ApriTabella(titolo, QString(), tabella, scelta, -1, true, true, scadenze, ValoreRiga(riga));
  if (!TabellaConfermata) return;
  QString risultato;
  EspandiSegnaposti(scelta, QString::number(NumDocAttivo), TestoDataDoc(), risultato,
                    TestoDataRegistrazioneDoc(), NumeroDocStampa());
  // Compared before the cells are written, because afterwards the first row would already hold the
  // new text.
  if (risultato != ValoreRiga(riga)) SegnaDettaglioModificato(true);
  // One choice can fill several rows from the current one down. "A||C" chosen on row 2 writes A to
  // row 2, leaves row 3 as it was and writes C to row 4; parts that fall beyond the last row are
  // dropped.
  const QStringList valori = risultato.split(QLatin1Char('|'));
  for (int i = 0; i < valori.size() && riga + i < int(RigheAggiuntive.size()); ++i) {
    const QString v = valori[i].trimmed();
    if (!v.isEmpty()) ScriviCellaAggiuntiva(1, riga + i, v);
  }
  // Only the first row can hold the key phrase of the automatic stamp duty, and a choice made
  // further down never writes to it.
  if (riga == 0) CalcolaBolliAutomatici();
}

void CollegamentoRigaDatiAggiuntivi(int riga) {
  if (riga < 0) return;
  const QString valore = ValoreRiga(riga).trimmed();
  if (!valore.isEmpty()) {
    // Opened only as a document or an address: anything that would run a program is asked
    // about first.
    ApriCollegamento(IndirizzoValore(valore));
    return;
  }
  // An existing link can be opened on a document that may not be changed; choosing a new file
  // needs one that may.
  if (!DocModificabileOk) return;
  const QString file =
      platform::Porta().ScegliFileDaAprire(QStringLiteral("File da collegare"), CartellaScambio(),
                                           QStringLiteral("File pdf (*.pdf);;Tutti i File (*)"));
  if (file.isEmpty()) return;
  ScriviCellaAggiuntiva(1, riga, file);
  SegnaDettaglioModificato(true);
}

QString FileAppuntiDatiTestata() {
  return CartellaScambio() + QStringLiteral("/FormMfat1.tmp");
}

void CopiaDatiAggiuntivi() {
  QString elenco;
  // All the values go into a single line, one formatted field after another, without names or
  // question numbers. Pasting therefore matches them by row order alone.
  for (const RigaDatoAggiuntivo& r : RigheAggiuntive) elenco += FormattaCampo(r.valore);
  QString motivo;
  if (!platform::SalvaRigheTesto(FileAppuntiDatiTestata(), {elenco}, &motivo))
    MostraErrore(QStringLiteral("I dati aggiuntivi non sono stati copiati su ") +
                 FileAppuntiDatiTestata() + QStringLiteral(" (") + motivo + QLatin1Char(')'));
}

void IncollaDatiAggiuntivi() {
  QStringList righe;
  // With no readable file the paste ends silently and the rows keep their values.
  if (!platform::LeggiRigheTesto(FileAppuntiDatiTestata(), righe)) return;
  // value(0) gives an empty string for a file without lines, where a plain index would be out of
  // range.
  QString elenco = righe.value(0);
  // Relies on CampoSuccessivo taking the field it returns off the front of the list, so that each
  // row gets the next one.
  for (int r = 0; r < int(RigheAggiuntive.size()); ++r)
    ScriviCellaAggiuntiva(1, r, CampoSuccessivo(elenco));
  SegnaDettaglioModificato(true);
}

void AzzeraDatiAggiuntivi() {
  // Only the values are emptied; the names in column 0 stay.
  for (int r = 0; r < int(RigheAggiuntive.size()); ++r) ScriviCellaAggiuntiva(1, r, QString());
  SegnaDettaglioModificato(true);
}

void ConfermaCellaDatiAggiuntivi(int colonna, int riga) {
  // The text comes from the rows, so the grid must have passed its edit to
  // CambiaCellaDatiAggiuntivi before confirming the cell.
  if (riga < 0 || colonna < 0) return;
  QString testo = ValoreRiga(riga);
  if (colonna == 0)
    testo =
        riga < int(RigheAggiuntive.size()) ? RigheAggiuntive[std::size_t(riga)].nome : QString();
  const QString tagliato = TagliaCampoLungo(testo, LunghezzaMassimaValore);
  if (tagliato != testo.trimmed()) ScriviCellaAggiuntiva(colonna, riga, tagliato);
  if (riga == 0) CalcolaBolliAutomatici();
  SegnaDettaglioModificato(true);
  AggiornaTipoDocumento();
}

// --- Notices and checks.

void AvvisaNoteAggiuntive() {
  // With 2 no notice is shown at all; 1 shows them with the confirmation flag set, and other
  // values show them without it.
  if (MostraAvvisi == 2) return;
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  QStringList unaVolta;
  QStringList ripetuti;
  OrdinaDomandeUsate(false);
  for (int k = 2; k <= NumDomandeUsate; ++k) {
    const QString& valore = t.RISPOSTE3[DomandaInPosizione(k)];
    // The prefix is matched in either case and its three characters are cut off, so "#p Call
    // first" is shown as "Call first". Several notices of one kind are joined into one message, a
    // line each.
    if (InizioNotizia(valore, "#P "))
      unaVolta << valore.mid(3);
    else if (InizioNotizia(valore, "#S "))
      ripetuti << valore.mid(3);
  }
  const bool conferma = MostraAvvisi == 1;
  if (!unaVolta.isEmpty() && !AvvisiUnaVoltaMostrati) {
    // Set before the message is shown, so that a call arriving while it is open does not show it
    // again.
    AvvisiUnaVoltaMostrati = true;
    MostraMessaggio(QStringLiteral("Avviso"), unaVolta.join(QLatin1Char('\n')), conferma);
  }
  const QDateTime adesso = AdessoPc();
  // Calls that follow each other within a second and a half show the repeated notices once.
  if (!ripetuti.isEmpty() &&
      (!OraAvvisiRipetuti.isValid() || OraAvvisiRipetuti.msecsTo(adesso) >= 1500)) {
    OraAvvisiRipetuti = adesso;
    MostraMessaggio(QStringLiteral("Avviso"), ripetuti.join(QLatin1Char('\n')), conferma);
  }
}

void AvvisaDatiAggiuntiviMancanti() {
  // Without the window, or with the group hidden, the person could not fill in the values, so no
  // warning is given. The check reads the header, which knows only registered values.
  if (FormMfat1 == nullptr || !FormMfat1->DatiAggiuntiviMostrati()) return;
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  QString elenco;
  int mancanti = 0;
  for (int n = 1; n <= NumDomandeDoc; ++n) {
    if (!AvvisaDatoAggiuntivo[n] || t.DOMANDE3[n].trimmed().isEmpty() ||
        !t.RISPOSTE3[n].trimmed().isEmpty())
      continue;
    elenco += QLatin1Char('"') + t.DOMANDE3[n].trimmed() + QStringLiteral("\" ");
    ++mancanti;
  }
  if (mancanti == 0) return;
  const QDateTime adesso = AdessoPc();
  // A suppressed warning does not move the stored moment, so frequent calls still produce a
  // warning once a second has passed since the last one shown.
  if (OraAvvisoMancanti.isValid() && OraAvvisoMancanti.msecsTo(adesso) < 1000) return;
  OraAvvisoMancanti = adesso;
  Avvisa(mancanti == 1
             ? QStringLiteral("Il campo ") + elenco + QStringLiteral(" non risulta definito")
             : QStringLiteral("I campi ") + elenco + QStringLiteral(" non sono definiti"));
}

// --- The document changed after its XML file.

QString TestoDifferenzaOrario(double dopo, double prima) {
  const double differenza = dopo - prima;
  // A time of day cannot show a negative difference or a whole day. Within the range, 0.0625 of a
  // day is 5400 seconds, shown as 01:30:00.
  if (differenza < 0.0 || differenza >= 1.0) return QString();
  const int secondi = int(std::lround(differenza * 86400.0));
  return QStringLiteral("   >>> Diff. ") +
         QTime(0, 0).addSecs(secondi).toString(QStringLiteral("hh:mm:ss"));
}

bool ConfermaModificaDopoXml(const QString& fileXml) {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // Whenever there is nothing to compare, the answer is to go on without asking: the check is off,
  // the change date is not above the minimum, no file is named or, below, the file does not exist.
  if (!ControlloModificaDopoXmlOk || t.DataUltmMod <= DataValoreMinimaModifiche ||
      fileXml.trimmed().isEmpty())
    return true;
  const QFileInfo info(platform::TrovaPercorso(fileXml));
  if (!info.exists()) return true;
  const double dataFile = DataValore(info.lastModified());
  // Dates are counted in days, so 1/1440 is one minute. For a file written at 10:00:00, a change
  // at 10:00:45 raises no question and one at 10:02:00 does.
  if (dataFile <= DataValoreMinimaModifiche || t.DataUltmMod <= dataFile + 1.0 / 1440.0)
    return true;
  return Conferma(QStringLiteral("Il documento N. ") + NumeroDocStampa() + QStringLiteral(" di ") +
                  NomeIntestatarioDoc() +
                  QStringLiteral(" risulta modificato dopo la creazione del file XML. Se le "
                                 "modifiche riguardano dati contabili si consiglia di ricreare il "
                                 "file.") +
                  QLatin1Char('\n') + QLatin1Char('(') + TestoDataOra(t.DataUltmMod) +
                  QStringLiteral(" > ") + TestoDataOra(dataFile) +
                  TestoDifferenzaOrario(t.DataUltmMod, dataFile) + QStringLiteral(") ") +
                  QLatin1Char('\n') + QStringLiteral("Continuo?"));
}

bool ControllaModificaDopoXml(const QString& fileXml) {
  // Comes first because the comparison reads the header's DataUltmMod.
  AggiornaDataUltimaModifica();
  return ConfermaModificaDopoXml(fileXml);
}

// --- Costs.

BolliAutomaticiTestata CalcolaBolliAutomatici(const QString& primoValore, bool modificato) {
  BolliAutomaticiTestata b;
  // Set before any return, so the caller learns the target field even when the duty is not
  // automatic.
  b.CampoSpeseVarie = BolliConSpese;
  const bool permille = BolliPermille > 0.01 && BolliPermille < 1000.0;
  if (!BolliAutomatici || (BolliSpesaAggiuntiva == 0.0 && !permille) ||
      BolliFraseChiave.trimmed().isEmpty() ||
      !primoValore.contains(BolliFraseChiave.trimmed(), Qt::CaseInsensitive))
    return b;
  b.Automatico = true;
  // On an unchanged document the duty is still reported as automatic, but Scrivi stays false and
  // the amount already in the field is kept.
  if (!modificato) return b;
  b.Scrivi = true;
  // A fixed amount without a per-thousand rate is written; any other amount is computed with
  // the totals, and the field is emptied.
  if (BolliPermille == 0.0 && BolliSpesaAggiuntiva != 0.0)
    b.Testo = ImportoStd(BolliSpesaAggiuntiva, true);
  return b;
}

void CalcolaBolliAutomatici() {
  TFormMfat1& f = FinestraTestata();
  // Read from the editor's rows, so an edit not yet registered counts. With no rows the text is
  // empty and cannot contain the key phrase.
  const QString primo = ValoreRiga(0);
  f.ApplicaBolliAutomatici(CalcolaBolliAutomatici(primo, DocModificatoOk), SpeseVarieConai == 0);
}

VistaRitenutaTestata CalcolaVistaRitenuta(bool gestione, bool suPercentuale, bool conai) {
  VistaRitenutaTestata v;
  v.ritenuta = gestione;
  // The percentage follows the management switch: with gestione false it stays hidden whatever
  // suPercentuale says.
  v.percentuale = gestione && suPercentuale;
  v.conai = conai;
  return v;
}

void AggiornaControlliRitenuta() {
  FinestraTestata().ApplicaControlliRitenuta(
      CalcolaVistaRitenuta(GestioneRitenuta, RitenutaSuPercImponibile, ContributoConaiRighe()));
}

void OffriGestioneRitenuta() {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  if (GestioneRitenuta || (t.TotaleContrb == 0.0 && t.TotaleRitAcc == 0.0)) return;
  // The type's management is turned on first, because the controls are then set from
  // GestioneRitenuta.
  AttivaRitenutaTipoCorrente();
  AggiornaControlliRitenuta();
}

void RinominaEtichettaSpesa(int indice) {
  if (indice < 0 || indice >= 6) return;
  TFormMfat1& f = FinestraTestata();
  const QString attuale = f.EtichettaSpesa(indice);
  const QString nome = LeggiStringa(QStringLiteral("Definizione Nome Campo"),
                                    QStringLiteral("Nome da dare al campo"), attuale, false);
  if (nome == attuale) return;
  f.MostraNomeEtichettaSpesa(indice, nome);
  // Labels 0 to 4 raise the flag for changed labels; label 5 changes only its shown name.
  if (indice < 5) f.EtichetteCambiate = true;
}

// --- Categories.

void AggiornaCategorie(bool forza) {
  // ContatoreCategorie is the only sign of a change looked at here. A refill for another reason
  // has to pass forza.
  if (!forza && CategorieRiempite == ContatoreCategorie) return;
  CategorieRiempite = ContatoreCategorie;
  FinestraTestata().RiempiCategorie();
}

void MostraCategorieTestata() {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const std::int32_t codici[] = {t.CodCli1, t.CodCli2, t.CodCli3};
  std::array<QString, 3> testi;
  for (int i = 0; i < 3; ++i) testi[i] = CategoriaConNumero(i, codici[i], 0);
  FinestraTestata().MostraCategorie(testi);
}

void NormalizzaCategoria(int indice) {
  TFormMfat1& f = FinestraTestata();
  if (!f.Riempita || indice < 0 || indice > 2) return;
  const QString attuale = f.TestiCategorie()[static_cast<std::size_t>(indice)];
  // Only the leading number counts: "12 abc" is looked up as category 12, and the box then shows
  // that category's own text.
  const QString testo = CategoriaConNumero(indice, NumeroIniziale(attuale), 0);
  if (testo != attuale) f.MostraCategoria(indice, testo);
  SegnaDocModificato();
  if (f.Mostrata) {
    // The order matters: the grid's edits are stored first, then the category values are remade in
    // the header, and only then are the rows rebuilt from it. Rebuilding first would lose the
    // edits.
    RegistraDatiAggiuntivi();
    AggiornaSegnapostiAggiuntivi(false, true);
    MostraDatiAggiuntivi();
  }
}

// --- Work phases.

VistaFasiLavorazione CalcolaVistaFasi(int fasi) {
  VistaFasiLavorazione v;
  // Setting 1 shows all three groups, 2 leaves out the phase and 3 keeps only the first label and
  // its box. Other values hide everything, though the texts are still filled in.
  v.tipo = fasi == 1 || fasi == 2;
  v.conclusa = fasi >= 1 && fasi <= 3;
  v.fase = fasi == 1;
  if (fasi == 3) {
    v.etichetta = QStringLiteral("Prov. Agente liquidata");
    v.suggerimentoEtichetta =
        QStringLiteral("Indica se la Provvigione Agente è stata liquidata oppure no");
    v.suggerimentoCasella = v.suggerimentoEtichetta;
  } else {
    v.etichetta = QStringLiteral("Tipo");
    v.suggerimentoEtichetta = QStringLiteral("Indica il tipo di lavorazione del documento");
    v.suggerimentoCasella =
        QStringLiteral("Indica se le varie fasi di lavorazione del documento sono concluse");
  }
  return v;
}

void AggiornaFasiLavorazione() {
  FinestraTestata().ApplicaFasiLavorazione(CalcolaVistaFasi(FasiLavorazione), DocModificabileOk);
  AggiornaEtichettaFasi();
}

QString TestoFasiLavorazione(const QString& tipo, const QString& fase, bool concluse) {
  QString testo = tipo;
  // The dash depends on the type alone: "Taglio" and "Cucito" give "Taglio - Cucito", while an
  // empty type gives just "Cucito".
  if (!tipo.isEmpty()) testo += QStringLiteral(" - ");
  testo += fase;
  if (concluse) testo += QStringLiteral(" <<< CONCLUSE >>>");
  return testo;
}

void AggiornaEtichettaFasi() {
  TFormMfat1& f = FinestraTestata();
  QString tipo;
  QString fase;
  bool concluse = false;
  f.LeggiFasi(tipo, fase, concluse);
  // The type's code picks the table in which the phase is looked up, and -1 picks the table of the
  // types themselves. The same phase code can therefore read differently under another type, so
  // the label has to be remade when either one changes.
  f.MostraTestoFasi(TestoFasiLavorazione(
      DescrizioneInTabella(NomeTabellaFasi(-1), tipo),
      DescrizioneInTabella(NomeTabellaFasi(ConvertiIntero(tipo)), fase), concluse));
}

}  // namespace qo
