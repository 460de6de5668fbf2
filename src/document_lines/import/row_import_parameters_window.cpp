/*
 * Edits the parameters of the row import and shows how one line of the chosen file splits into
 * numbered columns. MostraParametri fills the boxes from a record and LeggiParametri builds a
 * record back from them; OK just accepts the dialog, so the values have to be read with
 * LeggiParametri afterwards. The preview runs as a chain: ApplicaCodifica shows or hides it and
 * calls LeggiFile, which decodes the file into the memo, then VisualizzaPosizione splits the
 * selected line and EtichettaAnteprima heads the columns from the map. Each step reads the boxes
 * directly, so they must be filled before the chain starts.
 */
#include "document_lines/import/row_import_parameters_window.h"

#include "documents/store/row_import.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/result_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringDecoder>

#include <algorithm>

namespace qo {

using platform::CreaControllo;
using platform::LayoutColonna;
using platform::LayoutRiga;

namespace {

// Bounds the width of the preview grid: it grows from 12 columns in steps of 12, so a line cut at
// this limit ends at 1,512 columns.
constexpr int MassimoCampiAnteprima = 1501;

// CRLF is turned into LF before the lone CR, otherwise each CRLF would count as two line ends. A
// final line end adds no line: "a\r\nb\r\n" gives "a" and "b", and an empty text gives no lines at
// all. Just one trailing empty line is dropped, so blank lines before it keep their numbers.
QStringList RigheDi(const QString& testo) {
  QString t = testo;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  QStringList righe = t.split(u'\n');
  if (!righe.isEmpty() && righe.back().isEmpty()) righe.removeLast();
  return righe;
}

}  // namespace

// The output list is emptied first, so a caller that gets false holds no fields of an earlier
// line.
bool CampiRigaAnteprima(const QString& testo, int n, const QString& separatore,
                        const QString& qualificatore, QStringList& campi) {
  campi.clear();
  const QStringList righe = RigheDi(testo);
  if (n < 1 || n > righe.size()) return false;
  // The qualifier is trimmed but the separator is passed as it is, because a space or a tab can
  // itself be the separator.
  campi = CampiRigaImport(righe[n - 1], separatore, qualificatore.trimmed());
  if (campi.size() > MassimoCampiAnteprima) campi = campi.mid(0, MassimoCampiAnteprima);
  return true;
}

// All headings start as plain numbers and are then replaced where a map field points at them. With
// 12 columns, position "3" for "Codice" gives "3 (Codice)". If two fields name the same position
// the later one wins, since the heading is rebuilt from the number rather than extended.
QStringList TitoliAnteprima(int colonne, const QStringList& mappa, const QStringList& titoli,
                            QStringList& errati) {
  QStringList intestazioni;
  for (int c = 1; c <= colonne; ++c) intestazioni << QString::number(c);
  errati.clear();
  for (int j = 0; j < mappa.size() && j < titoli.size(); ++j) {
    const QString testo = mappa[j].trimmed();
    // An empty position is not an error; the field simply heads no column.
    if (testo.isEmpty()) continue;
    bool ok = false;
    const int n = testo.toInt(&ok);
    if (!ok) {
      errati << testo;
      continue;
    }
    // Position 0 (field excluded) and positions beyond the grid are numbers, so they are passed
    // over without being listed in errati.
    if (n >= 1 && n <= colonne)
      intestazioni[n - 1] = QString::number(n) + QStringLiteral(" (") + titoli[j] + QLatin1Char(')');
  }
  return intestazioni;
}

TFormpImpDat::TFormpImpDat(QWidget* genitore)
    : FinestraModale(genitore, "TFormpImpDat",
                     QStringLiteral("Parametri per l'importazione del dettaglio documento da "
                                    "file di testo")) {
  QString caption;
  PrefissoCaption(windowTitle(), caption);
  setWindowTitle(caption);
  Edit_File = CreaControllo<QLineEdit>(this, "Edit_File");
  Button_Scegli = CreaControllo<QPushButton>(this, "Button_Scegli", QStringLiteral("Scegli ..."));
  ComboBox_Codifica = CreaControllo<QComboBox>(this, "ComboBox_Codifica");
  // The order of the items is the value of codifica: index 0 is one field per line, index 1
  // delimited lines. ApplicaCodifica and VisualizzaPosizione test for index 1.
  ComboBox_Codifica->addItems(
      {QStringLiteral("CR    (un campo su ogni riga)"),
       QStringLiteral("CSV  (tutti i campi sulla stessa riga con separatore)")});
  Edit_Separatore = CreaControllo<QLineEdit>(this, "Edit_Separatore");
  Edit_Qualificatore = CreaControllo<QLineEdit>(this, "Edit_Qualificatore");
  SpinEdit_RigheSalta = CreaControllo<QSpinBox>(this, "SpinEdit_RigheSalta");
  SpinEdit_RigheSalta->setRange(0, 999999);
  CheckBox_ChiediFile = CreaControllo<QCheckBox>(
      this, "CheckBox_ChiediFile", QStringLiteral("Richiedere ogni volta il nome del file"));
  CheckBox_ChiediConfig = CreaControllo<QCheckBox>(
      this, "CheckBox_ChiediConfig",
      QStringLiteral("Richiedere ogni volta la configurazione \"Tipo\""));
  CheckBox_Inizializza = CreaControllo<QCheckBox>(
      this, "CheckBox_Inizializza",
      QStringLiteral("Inizializzare i campi vuoti con quelli di default"));
  CheckBox_CartelleDatate = CreaControllo<QCheckBox>(
      this, "CheckBox_CartelleDatate",
      QStringLiteral("Se spuntato cerca il nome del file nelle cartelle "
                     "..\\anno\\mese\\lunedì_25.csv"));
  ComboBox_Dopo = CreaControllo<QComboBox>(this, "ComboBox_Dopo");
  // The index is stored as operazione, so the items must keep the order 0 nothing, 1 delete, 2
  // ask, 3 history folder.
  ComboBox_Dopo->addItems({QStringLiteral("Nessuna"), QStringLiteral("Cancellare il file "),
                           QStringLiteral("Chiedi prima conferma se cancellare"),
                           QStringLiteral("Spostarlo nella cartella \"Archivio Storico\"")});
  const QStringList titoli = TitoliCampiMappa();
  // One column per map field: row 0 holds the titles, row 1 the positions that MostraParametri
  // writes and LeggiParametri collects.
  Griglia_Mappa =
      new platform::Griglia(this, "Griglia_Mappa", NumCampiMappaFinestra, 2, 1, 0);
  Griglia_Mappa->ImpostaModifica(true);
  for (int j = 0; j < NumCampiMappaFinestra; ++j) Griglia_Mappa->ImpostaCella(j, 0, titoli[j]);
  Griglia_Mappa->setMinimumHeight(70);
  GroupBox_Anteprima = CreaControllo<QGroupBox>(
      this, "GroupBox_Anteprima",
      QStringLiteral("Visualizza il file per identificare facilmente la posizione dei campi"));
  // The preview widgets are children of the group box, so hiding the group in ApplicaCodifica
  // hides them all together.
  Memo_Anteprima = CreaControllo<QPlainTextEdit>(GroupBox_Anteprima, "Memo_Anteprima");
  Memo_Anteprima->setReadOnly(true);
  // Without wrapping, one line of the file stays one line on screen, which lets the person count
  // lines for SpinEdit_Riga.
  Memo_Anteprima->setLineWrapMode(QPlainTextEdit::NoWrap);
  Button_LeggiFile =
      CreaControllo<QPushButton>(GroupBox_Anteprima, "Button_LeggiFile", QStringLiteral("Leggi file"));
  SpinEdit_Riga = CreaControllo<QSpinBox>(GroupBox_Anteprima, "SpinEdit_Riga");
  // Lines are counted from 1, as CampiRigaAnteprima expects.
  SpinEdit_Riga->setRange(1, 999999);
  Button_Posizione = CreaControllo<QPushButton>(GroupBox_Anteprima, "Button_Posizione",
                                                QStringLiteral("Visualizza posizione"));
  Griglia_Anteprima = new platform::Griglia(GroupBox_Anteprima, "Griglia_Anteprima", 12, 2, 1, 0);
  Griglia_Anteprima->setMinimumHeight(70);
  GroupBox_Anteprima->setLayout(LayoutColonna(
      {Memo_Anteprima,
       LayoutRiga({Button_LeggiFile, new QLabel(QStringLiteral("Visualizza la riga"), GroupBox_Anteprima),
                   SpinEdit_Riga, Button_Posizione, platform::Elastico{}}),
       Griglia_Anteprima}));
  Button_Memorizza = CreaControllo<QPushButton>(this, "Button_Memorizza", QStringLiteral("Memorizza"));
  Button_Memorizza->setToolTip(
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  Button_Carica = CreaControllo<QPushButton>(this, "Button_Carica", QStringLiteral("Carica"));
  Button_Carica->setToolTip(
      QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  Button_Larghezze = CreaControllo<QPushButton>(this, "Button_Larghezze", QStringLiteral("<->"));
  BitBtn_OK = CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("OK"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));

  auto etichetta = [this](const QString& testo) { return new QLabel(testo, this); };
  platform::LayoutFinestra(
      this,
      {LayoutRiga({etichetta(QStringLiteral("Nome del file")), Edit_File, Button_Scegli}),
       LayoutRiga({etichetta(QStringLiteral("Tipo codifica dei dati da importare")),
                   ComboBox_Codifica, etichetta(QStringLiteral("Separatore")), Edit_Separatore,
                   etichetta(QStringLiteral("Qualificatore")), Edit_Qualificatore}),
       LayoutRiga({etichetta(QStringLiteral("Righe iniziali da saltare")), SpinEdit_RigheSalta,
                   etichetta(QStringLiteral("Operazioni da fare sul file dopo l’importazione")),
                   ComboBox_Dopo}),
       LayoutRiga({CheckBox_ChiediFile, CheckBox_ChiediConfig}),
       LayoutRiga({CheckBox_Inizializza, CheckBox_CartelleDatate}),
       etichetta(QStringLiteral(
           "Ordine d’importazione dei campi  (0 esclude l’importazione del campo)")),
       Griglia_Mappa, GroupBox_Anteprima,
       LayoutRiga({Button_Memorizza, Button_Carica, Button_Larghezze, platform::Elastico{},
                   BitBtn_OK, BitBtn_Annulla})});
  resize(1000, 700);

  // The activated signal answers the person's choice and not setCurrentIndex, so code that sets
  // the coding must call ApplicaCodifica itself, as MostraParametri does.
  connect(ComboBox_Codifica, &QComboBox::activated, this, [this] { ApplicaCodifica(); });
  connect(Button_Scegli, &QPushButton::clicked, this, [this] { ScegliFile(); });
  connect(Button_LeggiFile, &QPushButton::clicked, this, [this] { LeggiFile(); });
  connect(Button_Posizione, &QPushButton::clicked, this, [this] { VisualizzaPosizione(); });
  // Unlike activated, valueChanged also fires when code sets the value; MostraParametri blocks it
  // for that reason.
  connect(SpinEdit_Riga, &QSpinBox::valueChanged, this, [this] { VisualizzaPosizione(); });
  connect(Button_Memorizza, &QPushButton::clicked, this, [this] { MemorizzaConfigurazione(); });
  connect(Button_Carica, &QPushButton::clicked, this, [this] { CaricaConfigurazione(); });
  connect(Button_Larghezze, &QPushButton::clicked, this, [this] { AdattaLarghezze(); });
  connect(BitBtn_OK, &QPushButton::clicked, this, [this] {
    // The edit still open in the map is concluded before accepting, so that the position typed
    // last is in its cell when LeggiParametri reads the grid.
    Griglia_Mappa->ConcludiModifica();
    accept();
  });
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  // Enter in the map moves to the next field (from the last back to the first) and relabels
  // the preview.
  Griglia_Mappa->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    const int colonna = Griglia_Mappa->currentColumn();
    Griglia_Mappa->setCurrentCell(1, colonna + 1 >= Griglia_Mappa->columnCount() ? 0 : colonna + 1);
    EtichettaAnteprima();
    return true;
  };
}

// Fills every box first and refreshes the preview once at the end.
void TFormpImpDat::MostraParametri(const ParametriImportRecord& p) {
  Edit_File->setText(p.file);
  Edit_Separatore->setText(p.separatore);
  Edit_Qualificatore->setText(p.qualificatore);
  CheckBox_ChiediFile->setChecked(p.chiediFile);
  CheckBox_ChiediConfig->setChecked(p.chiediConfigurazione);
  CheckBox_Inizializza->setChecked(p.inizializza);
  CheckBox_CartelleDatate->setChecked(p.cartelleDatate);
  // Indexes out of range are brought to the nearest item, since an invalid index would leave the
  // combo box without a selection: a coding of 5 becomes 1, a negative one 0.
  ComboBox_Codifica->setCurrentIndex(std::clamp(p.codifica, 0, ComboBox_Codifica->count() - 1));
  ComboBox_Dopo->setCurrentIndex(std::clamp(p.operazione, 0, ComboBox_Dopo->count() - 1));
  SpinEdit_RigheSalta->setValue(std::max(0, p.righeSalta));
  // Works on a copy because each call of CampoSuccessivoPulito takes the first field off the text.
  QString mappa = p.mappa;
  for (int j = 0; j < NumCampiMappaFinestra; ++j)
    Griglia_Mappa->ImpostaCella(j, 1, CampoSuccessivoPulito(mappa));
  // A preview line of 0 means that none was given, and the line already in the window stays. The
  // blocker keeps the change from splitting the text still in the memo, which may belong to the
  // previous file.
  if (p.rigaAnteprima > 0) {
    const QSignalBlocker blocco(SpinEdit_Riga);
    SpinEdit_Riga->setValue(p.rigaAnteprima);
  }
  // Must come last: it reads the file name, coding, separator, qualifier, map and line set above.
  ApplicaCodifica();
}

// The file name is trimmed, while separator and qualifier are kept exactly as typed, so that a
// space used as separator is not lost.
ParametriImportRecord TFormpImpDat::LeggiParametri() const {
  ParametriImportRecord p;
  p.file = Edit_File->text().trimmed();
  p.separatore = Edit_Separatore->text();
  p.qualificatore = Edit_Qualificatore->text();
  p.chiediFile = CheckBox_ChiediFile->isChecked();
  p.chiediConfigurazione = CheckBox_ChiediConfig->isChecked();
  p.inizializza = CheckBox_Inizializza->isChecked();
  p.cartelleDatate = CheckBox_CartelleDatate->isChecked();
  p.codifica = ComboBox_Codifica->currentIndex();
  p.operazione = ComboBox_Dopo->currentIndex();
  p.righeSalta = SpinEdit_RigheSalta->value();
  p.rigaAnteprima = SpinEdit_Riga->value();
  // A field is written for each column, empty ones included, because a field of the map is known
  // by its place: positions 3, none and 5 must stay first, second and third.
  for (int j = 0; j < NumCampiMappaFinestra; ++j) p.mappa += FormattaCampo(Griglia_Mappa->Cella(j, 1).trimmed());
  return p;
}

void TFormpImpDat::ApplicaCodifica() {
  const bool csv = ComboBox_Codifica->currentIndex() == 1;
  Edit_Separatore->setVisible(csv);
  Edit_Qualificatore->setVisible(csv);
  // Without a file name the preview is hidden and nothing is read.
  const bool file = !Edit_File->text().trimmed().isEmpty();
  GroupBox_Anteprima->setVisible(file);
  if (!file) return;
  LeggiFile();
}

// Reads the whole file again at each call; a missing or unreadable file empties the memo and ends
// the chain without a message.
void TFormpImpDat::LeggiFile() {
  const QString file = Edit_File->text().trimmed();
  QByteArray byte;
  if (file.isEmpty() || !platform::EsisteFile(file) ||
      !platform::LeggiFileIntero(platform::TrovaPercorso(file), byte)) {
    Memo_Anteprima->clear();
    return;
  }
  // UTF-8 is tried first, and one invalid sequence makes the whole file be read as Windows-1252. A
  // byte E0 followed by a space, for instance, is not valid UTF-8 and becomes "à". The result must
  // go into a QString before hasError is asked, because decode converts only when its result is
  // assigned.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString testo = utf8.decode(byte);
  if (utf8.hasError()) testo = platform::DaWindows1252(byte.constData(), byte.size());
  Memo_Anteprima->setPlainText(testo);
  VisualizzaPosizione();
}

// Splits the text in the memo, not the file, so moving to another line costs no new read. With one
// field per line the separator box is hidden and a tab is used in its place.
void TFormpImpDat::VisualizzaPosizione() {
  QStringList campi;
  const QString separatore = ComboBox_Codifica->currentIndex() == 1 ? Edit_Separatore->text()
                                                                    : QStringLiteral("\t");
  if (!CampiRigaAnteprima(Memo_Anteprima->toPlainText(), SpinEdit_Riga->value(), separatore,
                          Edit_Qualificatore->text(), campi))
    return;
  platform::Griglia& g = *Griglia_Anteprima;
  // The old values are cleared first, since the new line may have fewer fields than the previous
  // one.
  for (int c = 0; c < g.columnCount(); ++c) g.ImpostaCella(c, 1, QString());
  // Columns are added by twelves until the fields fit and are not taken away again: 30 fields take
  // the grid from 12 to 36.
  int colonne = g.columnCount();
  while (colonne < campi.size()) colonne += 12;
  if (colonne != g.columnCount()) g.setColumnCount(colonne);
  for (int c = 0; c < campi.size(); ++c) g.ImpostaCella(c, 1, campi[c]);
  EtichettaAnteprima();
}

// Rebuilds every heading from the current map, so the name of a field that was moved leaves its
// old column. It runs after each split and after Enter in the map.
void TFormpImpDat::EtichettaAnteprima() {
  QStringList mappa;
  for (int j = 0; j < NumCampiMappaFinestra; ++j) mappa << Griglia_Mappa->Cella(j, 1);
  QStringList errati;
  platform::Griglia& g = *Griglia_Anteprima;
  const QStringList titoli = TitoliAnteprima(g.columnCount(), mappa, TitoliCampiMappa(), errati);
  for (int c = 0; c < titoli.size(); ++c) g.ImpostaCella(c, 0, titoli[c]);
  // Each position that is not a number gets its own message; the valid ones have been labelled
  // already.
  for (const QString& testo : errati)
    MostraErrore(QStringLiteral("Valore numerico errato (") + testo + QLatin1Char(')'));
  g.resizeColumnsToContents();
}

void TFormpImpDat::ScegliFile() {
  const QString configurato = Edit_File->text().trimmed();
  const QString cartella = CartellaFileODati(configurato, DirDati);
  const QString scelto = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Nome file di testo da importare"), cartella, FiltroFileImport());
  // An empty answer means that no file was chosen, and the window stays as it was.
  if (scelto.isEmpty()) return;
  Edit_File->setText(scelto);
  // Setting the text starts nothing by itself, so the preview is shown and loaded here.
  ApplicaCodifica();
}

// Saves what the boxes hold now, whether or not the window is later confirmed.
void TFormpImpDat::MemorizzaConfigurazione() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), TipoConfigurazioneImportRighe,
                             QString(), QString(), QString(), true, false, false);
  if (file.isEmpty()) return;
  SalvaConfigurazioneImport(file, LeggiParametri());
}

void TFormpImpDat::CaricaConfigurazione() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), TipoConfigurazioneImportRighe,
                             QString(), QString(), QString(), false, false, false);
  // The record starts with the window's current values and is shown only if the reading succeeds,
  // so a cancelled choice or an unreadable file changes nothing.
  ParametriImportRecord p = LeggiParametri();
  if (file.isEmpty() || !CaricaConfigurazioneImport(file, p)) return;
  MostraParametri(p);
}

// Switches both grids between two widths. The flag starts true, so the first click narrows the
// columns to the text of row 1 and the next widens them to their headings again.
void TFormpImpDat::AdattaLarghezze() {
  conTitoli_ = !conTitoli_;
  for (platform::Griglia* g : {Griglia_Mappa, Griglia_Anteprima}) {
    if (conTitoli_) {
      g->resizeColumnsToContents();
      continue;
    }
    for (int c = 0; c < g->columnCount(); ++c) {
      const QString testo = g->Cella(c, 1);
      // Text width plus 12 pixels, at least 30: a text of 50 pixels gives 62, an empty cell 30.
      g->ImpostaLarghezzaColonna(c, std::max(30, g->fontMetrics().horizontalAdvance(testo) + 12));
    }
  }
}

}  // namespace qo
