/*
 * Shows the raw records of a document book in a modal window, with filtering and printing.
 * VisualizzaFileDoc turns the choices into a call of LeggiRecordLibroDocumenti, keeps the rows in
 * StringGrid2_Letto and shows them through FiltraRigheLog, which refills the grid from that copy,
 * so a new search does not read the file again. The print takes the grid as it stands, filter
 * included. The index of RadioGroup3 picks the file read, the column titles and the widths, so all
 * of these must keep the same order. The print configuration is held at file level and outlives
 * the window.
 */
#include "documents/store/document_record_viewer.h"

#include "documents/store/document_record_listing.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/text_table.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace qo {

using platform::CreaControllo;

namespace {

// Column titles of the three kinds of file.
const QStringList TitoliColonne[] = {
    {QStringLiteral("N."), QStringLiteral("N.Doc"), QStringLiteral("Rec-Test"),
     QStringLiteral("St"), QStringLiteral("Rec-Dett"), QStringLiteral("NumFatt")},
    {QStringLiteral("N."), QStringLiteral("N.Doc"), QStringLiteral("P.IVA"), QStringLiteral("St"),
     QStringLiteral("Nome"), QStringLiteral("Data")},
    {QStringLiteral("N."), QStringLiteral("N.Doc"), QStringLiteral("N.Succ"), QStringLiteral("St"),
     QStringLiteral("Codice"), QStringLiteral("Descrizione")},
};

// Widths of the first five columns as fractions of the grid's width; the last takes the rest.
const double Larghezze[3][5] = {
    {0.15, 0.2, 0.2, 0.05, 0.2},
    {0.12, 0.12, 0.2, 0.05, 0.39},
    {0.15, 0.15, 0.15, 0.05, 0.25},
};

constexpr int ColonneDoc = 6;
constexpr int RigheVuoteInCoda = 10;

QString ConfigStampaLogDoc;

}  // namespace

void AzzeraStatoVisualizzaRecordDoc() {
  ConfigStampaLogDoc.clear();
}

QString TestoDimensioneFileDoc(qint64 byte, int dimensioneRecord) {
  if (byte <= 0 || dimensioneRecord <= 0) return QString();
  // With 120 bytes and a record size of 50 there are 2 records and 60 bytes per record, so the
  // error mark is added; with 100 bytes the quotient is 50 and it is not. Both divisions drop the
  // remainder.
  const qint64 record = byte / dimensioneRecord;
  // A file shorter than one record has no record size of its own: it is damaged.
  const qint64 perRecord = record > 0 ? byte / record : 0;
  QString testo =
      QStringLiteral("Size file = %1   N.rec = %2 >>>  Size File x Rec = %3  Size Rec = %4")
          .arg(byte)
          .arg(record)
          .arg(perRecord)
          .arg(dimensioneRecord);
  if (perRecord != dimensioneRecord) testo += QStringLiteral(" >>>>>>  E R R O R E <<<<<<");
  return testo;
}

bool RigaContieneTesti(const QStringList& riga, const QString& t2, const QString& t3) {
  for (const QString& cella : riga) {
    const QString maiuscola = cella.toUpper();
    // Both texts must be in the same cell: VITE and M8 match a cell "Vite M8", but not a row with
    // "Vite" in one cell and "M8" in another. An empty text matches any cell, so with both empty
    // the first cell is enough.
    if ((t2.isEmpty() || maiuscola.contains(t2)) && (t3.isEmpty() || maiuscola.contains(t3)))
      return true;
  }
  return false;
}

// The result points into righe and copies no row, so it may be used only while that vector lives
// and is not changed.
std::vector<const QStringList*> FiltraRigheDoc(const std::vector<QStringList>& righe,
                                               const QString& t1, const QString& t2,
                                               const QString& t3, bool tutti) {
  const QString n = t1.trimmed().toUpper();
  const QString a = t2.trimmed().toUpper();
  const QString b = t3.trimmed().toUpper();
  const bool vuoti = n.isEmpty() && a.isEmpty() && b.isEmpty();
  std::vector<const QStringList*> scelte;
  for (const QStringList& riga : righe) {
    if (!tutti && !vuoti) {
      // The number is compared whole: 12 does not find 120. A row too short to have a second cell
      // is left out when a number is asked for.
      if (!n.isEmpty() && (riga.size() < 2 || riga[1] != n)) continue;
      if (!RigaContieneTesti(riga, a, b)) continue;
    }
    scelte.push_back(&riga);
  }
  return scelte;
}

TFormLogDoc::TFormLogDoc(QWidget* genitore)
    : FinestraModale(genitore, "TFormLogDoc", QStringLiteral("Visualizzazione Record Documenti")) {
  SpinEdit2 = CreaControllo<QSpinBox>(this, "SpinEdit2");
  SpinEdit2->setRange(1980, 2999);
  // The position counts, not the caption: VisualizzaFileDoc passes the index + 1 as the document
  // type, so the items must stay in the order of types 1 to 7. The two "DdT" items are types 2 and
  // 6.
  RadioGroup2 = new platform::GruppoRadio(
      this, "RadioGroup2", QStringLiteral(" Documento da analizzare "),
      {QStringLiteral("Fatture Clienti"), QStringLiteral("DdT"), QStringLiteral("Ordini"),
       QStringLiteral("Preventivi"), QStringLiteral("Fatture Fornitori"), QStringLiteral("DdT"),
       QStringLiteral("Ordini ")},
      2);
  RadioGroup2->ImpostaItemIndex(0);
  RadioGroup1 =
      new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Bollettario "),
                                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                 QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")},
                                3);
  RadioGroup1->ImpostaItemIndex(0);
  RadioGroup3 = new platform::GruppoRadio(
      this, "RadioGroup3", QStringLiteral(" Record "),
      {QStringLiteral("Key"), QStringLiteral("Testata"), QStringLiteral("Dettaglio")});
  RadioGroup3->ImpostaItemIndex(0);
  CheckBox2_cp = CreaControllo<QCheckBox>(this, "CheckBox2_cp", QStringLiteral("Vis. copia"));
  CheckBox2_cp->setToolTip(
      QStringLiteral("Consente di visualizzare i dati relativi alla copia dei documenti"));
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Vis. max rec."));
  SpinEdit1 = CreaControllo<QSpinBox>(this, "SpinEdit1");
  SpinEdit1->setRange(1, 99999999);
  // The value counts only while CheckBox1 is ticked; otherwise 0, meaning no limit, is passed to
  // the reading.
  SpinEdit1->setValue(1000);
  for (QWidget* w : {static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(SpinEdit1)})
    w->setToolTip(QStringLiteral(" Numero di record max da visualizzare"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Visualizza"));
  Label4 = CreaControllo<QLabel>(this, "Label4", QStringLiteral("Info"));
  StringGrid1_Vis = platform::CreaGriglia(this, "StringGrid1_Vis", ColonneDoc, 2, 1);
  StringGrid1_Vis->ImpostaSelezioneRiga(true);
  const auto campoCerca = [this](const char* nome) {
    auto* campo = CreaControllo<QLineEdit>(this, nome);
    campo->setToolTip(QStringLiteral("Consente di ricercare un testo all'interno dell'elenco"));
    connect(campo, &QLineEdit::returnPressed, this, [this] { FiltraRigheLog(false); });
    return campo;
  };
  Edit_Cerca1 = campoCerca("Edit_Cerca1");
  Edit_Cerca2 = campoCerca("Edit_Cerca2");
  Edit_Cerca3 = campoCerca("Edit_Cerca3");
  Button_Ric = CreaControllo<QPushButton>(this, "Button_Ric", QStringLiteral("Cerca"));
  Button_Ric->setToolTip(QStringLiteral("Consente di effettuare la ricerca"));
  JvXPButton1 = CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("Tutti"));
  JvXPButton1->setToolTip(QStringLiteral("Visualizza tutti i dati"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Stampa"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));

  auto* scelte = CreaControllo<QWidget>(this, "Panel2");
  scelte->setLayout(
      platform::LayoutRiga({CreaControllo<QLabel>(this, "Label1", QStringLiteral("Anno")),
                            SpinEdit2, RadioGroup2, RadioGroup1, RadioGroup3,
                            platform::LayoutColonna({CheckBox2_cp, CheckBox1, SpinEdit1, BitBtn1}),
                            platform::Elastico{}}));
  auto* cerca = CreaControllo<QWidget>(this, "Panel3");
  cerca->setLayout(platform::LayoutRiga(
      {CreaControllo<QLabel>(this, "Label2", QStringLiteral("Cerca in N. Doc.")), Edit_Cerca1,
       CreaControllo<QLabel>(this, "Label3", QStringLiteral("Cerca su tutto")), Edit_Cerca2,
       Edit_Cerca3, Button_Ric, JvXPButton1}));
  auto* pannello = CreaControllo<QWidget>(this, "Panel1");
  pannello->setLayout(platform::LayoutRiga({Label4, platform::Elastico{}, BitBtn3, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {scelte, cerca, StringGrid1_Vis, pannello});
  // The grid must exist before the window is resized, because resizeEvent sets its column widths.
  resize(900, 620);
  MantieniGeometria();

  connect(BitBtn1, &QPushButton::clicked, this, &TFormLogDoc::VisualizzaFileDoc);
  connect(Button_Ric, &QPushButton::clicked, this, [this] { FiltraRigheLog(false); });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { FiltraRigheLog(true); });
  connect(BitBtn3, &QPushButton::clicked, this, &TFormLogDoc::StampaLogDoc);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormLogDoc::VisualizzaFileDoc() {
  // A negative index counts as the first item, so that the tables of titles and widths are not
  // indexed before their start.
  const int file = std::max(RadioGroup3->ItemIndex(), 0);
  platform::Griglia& g = *StringGrid1_Vis;
  g.setColumnCount(ColonneDoc);
  for (int c = 0; c < ColonneDoc; ++c) ImpostaCella(g, c, 0, TitoliColonne[file][c]);
  SvuotaGrigliaLog();
  // For example, the first "DdT" item with series B and "Testata" asks for type 2, series 1, file
  // 1.
  const RecordLibroDocumenti letti = LeggiRecordLibroDocumenti(
      std::max(RadioGroup2->ItemIndex(), 0) + 1, SpinEdit2->value(),
      std::max(RadioGroup1->ItemIndex(), 0), file, CheckBox2_cp->isChecked(),
      CheckBox1->isChecked() ? SpinEdit1->value() : 0);
  Label4->setText(letti.aperto ? TestoDimensioneFileDoc(letti.dimensione, letti.dimensioneRecord)
                               : QString());
  StringGrid2_Letto = letti.righe;
  LarghezzeColonneLog();
  // A fresh reading shows every row, whatever is still written in the search fields.
  FiltraRigheLog(true);
}

void TFormLogDoc::FiltraRigheLog(bool tutti) {
  const std::vector<const QStringList*> righe = FiltraRigheDoc(
      StringGrid2_Letto, Edit_Cerca1->text(), Edit_Cerca2->text(), Edit_Cerca3->text(), tutti);
  platform::Griglia& g = *StringGrid1_Vis;
  // Repainting is held back while the cells change, so that a half-filled grid is not drawn; it
  // must be turned on again at the end.
  g.setUpdatesEnabled(false);
  SvuotaGrigliaLog();
  // One row more for the titles and ten blank ones after the data: 3 records make 14 grid rows,
  // with the data in rows 1 to 3.
  ImpostaRigheGriglia(g, int(righe.size()) + 1 + RigheVuoteInCoda);
  for (int r = 0; r < int(righe.size()); ++r) {
    const QStringList& celle = *righe[size_t(r)];
    for (int c = 0; c < celle.size() && c < ColonneDoc; ++c) ImpostaCella(g, c, r + 1, celle[c]);
  }
  g.setUpdatesEnabled(true);
}

void TFormLogDoc::SvuotaGrigliaLog() {
  SvuotaRigheGriglia(*StringGrid1_Vis, 1);
}

void TFormLogDoc::LarghezzeColonneLog() {
  platform::Griglia& g = *StringGrid1_Vis;
  const int file = std::max(RadioGroup3->ItemIndex(), 0);
  const int larghezza = g.viewport()->width();
  int usata = 0;
  // For the keys at a width of 1000 the first five columns get 150, 200, 200, 50 and 200, together
  // 800, and the last gets the remaining 200. The last column is kept at 20 or more, even in a
  // very narrow grid.
  for (int c = 0; c < 5; ++c) {
    const int w = int(larghezza * Larghezze[file][c]);
    g.ImpostaLarghezzaColonna(c, w);
    usata += w;
  }
  g.ImpostaLarghezzaColonna(5, std::max(larghezza - usata, 20));
}

void TFormLogDoc::StampaLogDoc() {
  QString titolo;
  PrefissoDataStampa(titolo);
  // The window title follows whatever PrefissoDataStampa put in titolo, so the caption set at
  // opening appears in the print too.
  ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1_Vis), 0, titolo + windowTitle(),
                              ConfigStampaLogDoc, 0, UltimaRigaPiena(*StringGrid1_Vis, 0, -1), 0,
                              -1);
}

void TFormLogDoc::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  LarghezzeColonneLog();
}

void VisualizzaRecordDocumenti() {
  TFormLogDoc finestra(QApplication::activeWindow());
  // The spin box keeps the year within 1980 to 2999, so an AnnoAttivo outside that range is
  // brought to the nearer end.
  finestra.SpinEdit2->setValue(AnnoAttivo);
  finestra.RadioGroup1->ImpostaItemIndex(0);
  QString caption;
  PrefissoCaption(QStringLiteral("Visualizzazione Record Documenti"), caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
}

}  // namespace qo
