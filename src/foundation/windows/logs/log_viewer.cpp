/*
 * Reads the last part of a text log into memory and lets the person filter and print it as a grid.
 * VisualizzaLog stores the headings in the global IntestazioniLog first, since CaricaLog takes the
 * column count and the heading row from it. LeggiLog then turns the file into rows once; they stay
 * in StringGrid2_Letto, and each search in CercaLog picks pointers to the matching rows and hands
 * them to MostraRighe, which fills the visible grid again. Printing works on that visible grid.
 * VisualizzaLogModulo puts its checks in front of the same path.
 */
#include "foundation/windows/logs/log_viewer.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <deque>

namespace qo {

QString IntestazioniLog;
QString ConfigStampaLog;
// Shared with the "Documenti1" menu command: passing the check in either place opens both until
// the state is reset.
bool AmministratoreLogVerificato = false;

void AzzeraStatoVisualizzaLog() {
  IntestazioniLog = {};
  ConfigStampaLog = {};
  AmministratoreLogVerificato = false;
}

namespace {

using platform::CreaControllo;

const QString CaptionVisLog = QStringLiteral("Visualizza Log");
constexpr int RigheVuoteInCoda = 30;

// Spaces, tabs and control characters (codes up to 32) do not count, so a line of blanks is
// dropped; a lone no-break space (160) keeps its line.
bool Stampabile(const QString& riga) {
  for (QChar c : riga)
    if (c.unicode() > 32) return true;
  return false;
}

}  // namespace

// "Data|Testo" has one bar and gives 3 columns: the row number and the two fields. Without a bar
// there are 2, the number and the whole line.
int ColonneLog(const QString& intestazioni) {
  const int barre = int(intestazioni.count(u'|'));
  return barre > 0 ? barre + 2 : 2;
}

LogLetto LeggiLog(const QString& percorso, int colonne) {
  LogLetto letto;
  QFile file(platform::TrovaPercorso(percorso));
  if (!file.open(QIODevice::ReadOnly)) return letto;
  const qint64 dimensione = file.size();
  bool parziale = false;
  if (dimensione > ByteMassimiLog) {
    // Only the tail: start after the first line end inside it, so no line is read cut.
    file.seek(dimensione - ByteMassimiLog);
    // For a file of 20 MB reading starts at byte 4194304, and this call discards everything up to
    // the next line end, even when that byte happened to begin a line.
    file.readLine();
    parziale = true;
  }
  // A sliding window over the file: each kept line enters at the back and, past the limit, the
  // oldest leaves at the front, so memory stays bounded and the newest lines win.
  std::deque<QString> tenute;
  while (!file.atEnd()) {
    QByteArray riga = file.readLine();
    while (riga.endsWith('\n') || riga.endsWith('\r')) riga.chop(1);
    // Decoded only after the line ends are cut off, so neither "\n" nor "\r\n" reaches the grid.
    const QString testo = platform::DaWindows1252(riga);
    if (!Stampabile(testo)) continue;
    tenute.push_back(testo);
    if (int(tenute.size()) > RigheMassimeLog) {
      tenute.pop_front();
      parziale = true;
    }
  }
  letto.righe.reserve(tenute.size());
  // Numbers are given after the cut, so they count the rows shown from 1 and are not line numbers
  // of the file.
  int n = 0;
  for (const QString& testo : tenute) {
    QStringList celle{QString::number(++n)};
    if (!testo.contains(u'|')) {
      celle << testo;
    } else {
      const QStringList campi = testo.split(u'|');
      for (const QString& campo : campi) {
        if (celle.size() >= colonne) break;
        celle << campo;
      }
    }
    while (celle.size() > colonne) celle.removeLast();
    letto.righe.push_back(celle);
  }
  if (parziale)
    letto.avviso = QStringLiteral("il file %1 è di %2 MB: si vedono solo le sue ultime %3 righe")
                       .arg(percorso)
                       .arg(dimensione / (1024 * 1024))
                       .arg(letto.righe.size());
  return letto;
}

// The texts must arrive in capitals, because only the cells are converted here. With ROSSI in one
// cell and 2024 in another, "and" refuses the row, since no single cell holds both, and "or"
// accepts it. The row number is a cell too, so searching 12 also finds row 12.
bool RigaLogValida(const QStringList& celle, const QStringList& cerca, bool tutti) {
  if (tutti) {
    for (const QString& cella : celle) {
      const QString maiuscola = cella.toUpper();
      bool tutte = true;
      for (const QString& t : cerca)
        if (!t.isEmpty() && !maiuscola.contains(t)) {
          tutte = false;
          break;
        }
      if (tutte) return true;
    }
    return false;
  }
  for (const QString& cella : celle) {
    const QString maiuscola = cella.toUpper();
    for (const QString& t : cerca)
      if (!t.isEmpty() && maiuscola.contains(t)) return true;
  }
  return false;
}

TFormVisLog::TFormVisLog(QWidget* genitore) : FinestraModale(genitore, "TFormVisLog", CaptionVisLog) {
  // One recipe for the three search fields, so that Return in each of them runs the same search as
  // the "Cerca" button.
  const auto campoCerca = [this](const char* nome) {
    auto* campo = CreaControllo<QLineEdit>(this, nome);
    campo->setPlaceholderText(QStringLiteral("Cerca ..."));
    campo->setToolTip(QStringLiteral("Consente di ricercare un testo all'interno dell'elenco"));
    connect(campo, &QLineEdit::returnPressed, this, [this] { CercaLog(false); });
    return campo;
  };
  Edit_Cerca1 = campoCerca("Edit_Cerca1");
  Edit_Cerca2 = campoCerca("Edit_Cerca2");
  Edit_Cerca3 = campoCerca("Edit_Cerca3");
  RadioButton1_And = CreaControllo<QRadioButton>(this, "RadioButton1_And", QStringLiteral("and"));
  RadioButton1_And->setToolTip(
      QStringLiteral("Indica che la riga è valida solo se contiene tutti i testi da ricercare"));
  // The two radio buttons share a parent, which makes Qt treat them as an exclusive pair; reading
  // this one alone therefore tells the search mode.
  RadioButton1_And->setChecked(true);
  RadioButton2 = CreaControllo<QRadioButton>(this, "RadioButton2", QStringLiteral("or"));
  RadioButton2->setToolTip(QStringLiteral(
      "Indica che la riga è valida anche se contiene uno solo dei testi da ricercare"));
  Button_Ric = CreaControllo<QPushButton>(this, "Button_Ric", QStringLiteral("Cerca"));
  Button_Ric->setToolTip(QStringLiteral("Consente di effettuare la ricerca"));
  JvXPButton1 = CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("Tutti"));
  JvXPButton1->setToolTip(QStringLiteral("Visualizza tutti i dati"));
  JvXPButton2 = CreaControllo<QPushButton>(this, "JvXPButton2", QStringLiteral("Documenti"));
  JvXPButton2->setToolTip(QStringLiteral("Visualizza Record Documenti"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Stampa"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  Label1 = CreaControllo<QLabel>(this, "Label1");
  StringGrid1_Vis = platform::CreaGriglia(this, "StringGrid1_Vis", 2, 2, 1);
  StringGrid1_Vis->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* pannello = CreaControllo<QWidget>(this, "Panel1");
  pannello->setLayout(platform::LayoutRiga(
      {CreaControllo<QLabel>(this, "Label_Cerca", QStringLiteral("Cerca")), Edit_Cerca1, Edit_Cerca2,
       Edit_Cerca3, RadioButton1_And, RadioButton2, Button_Ric, JvXPButton1, JvXPButton2,
       platform::Elastico{}, Label1, BitBtn3, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {pannello, StringGrid1_Vis});
  resize(900, 600);
  MantieniGeometria();

  connect(Button_Ric, &QPushButton::clicked, this, [this] { CercaLog(false); });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { CercaLog(true); });
  connect(JvXPButton2, &QPushButton::clicked, this,
          [] { ServiziVicini().VisualizzaRecordDocumenti(); });
  connect(BitBtn3, &QPushButton::clicked, this, &TFormVisLog::StampaLog);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// The pointers lead into StringGrid2_Letto, so that vector must not change while this runs.
void TFormVisLog::MostraRighe(const std::vector<const QStringList*>& righe) {
  platform::Griglia& g = *StringGrid1_Vis;
  g.setUpdatesEnabled(false);
  SvuotaRigheGriglia(g, 1);
  // One heading row, the found rows and the empty tail: 10 found rows make a grid of 41.
  ImpostaRigheGriglia(g, int(righe.size()) + 1 + RigheVuoteInCoda);
  for (int r = 0; r < int(righe.size()); ++r) {
    const QStringList& celle = *righe[size_t(r)];
    for (int c = 0; c < celle.size(); ++c) ImpostaCella(g, c, r + 1, celle[c]);
  }
  g.setUpdatesEnabled(true);
  Label1->setText(QStringLiteral("Tovati ") + QString::number(UltimaRigaPiena(g, 0, 1)));
  // Selects a row near the end, where a log has its newest lines: 100 rows give row 97, 2 rows
  // give row 1. The inner max keeps the upper limit from falling below 1, which std::clamp
  // requires.
  const int corrente = std::clamp(int(righe.size()) - 3, 1, std::max(g.rowCount() - 1, 1));
  g.setCurrentCell(corrente, 0);
}

void TFormVisLog::CaricaLog(const QString& file) {
  const int colonne = ColonneLog(IntestazioniLog);
  platform::Griglia& g = *StringGrid1_Vis;
  g.setColumnCount(colonne);
  ImpostaRigheGriglia(g, 1);
  ImpostaCella(g, 0, 0, QStringLiteral("N."));
  // The loop empties this copy field by field; the global list has to stay whole.
  QString intestazioni = IntestazioniLog;
  for (int c = 1; c < colonne && !intestazioni.isEmpty(); ++c)
    ImpostaCella(g, c, 0, CampoSuccessivo(intestazioni));
  LogLetto letto = LeggiLog(file, colonne);
  // The notice was composed with the row count inside LeggiLog, so moving the rows out here does
  // not affect it.
  StringGrid2_Letto = std::move(letto.righe);
  if (!letto.avviso.isEmpty()) Avvisa(letto.avviso);
  AdattaColonneLog();
  CercaLog(true);
}

// Filters the rows in memory and does not read the file again. With mostraTutto the search fields
// are ignored but keep their text.
void TFormVisLog::CercaLog(bool mostraTutto) {
  const QStringList cerca = {Edit_Cerca1->text().toUpper(), Edit_Cerca2->text().toUpper(),
                             Edit_Cerca3->text().toUpper()};
  // Tested here because the "or" branch of RigaLogValida finds no match when all three texts are
  // empty, and an empty search has to list everything.
  const bool vuoti = cerca[0].isEmpty() && cerca[1].isEmpty() && cerca[2].isEmpty();
  std::vector<const QStringList*> righe;
  righe.reserve(StringGrid2_Letto.size());
  for (const QStringList& riga : StringGrid2_Letto)
    if (mostraTutto || vuoti || RigaLogValida(riga, cerca, RadioButton1_And->isChecked()))
      righe.push_back(&riga);
  MostraRighe(righe);
}

void TFormVisLog::AdattaColonneLog() {
  platform::Griglia& g = *StringGrid1_Vis;
  if (g.columnCount() > 2) {
    AdattaColonneGriglia(g, 0, -1, 1, -1, -1, 0, false);
  } else if (g.columnCount() == 2) {
    // Six digits leave room for the highest row number, 50000. The text column gets the rest: a
    // viewport of 800 and a first column of 48 leave 800 - 48 - 16 = 736, and it never goes below
    // 50.
    g.ImpostaLarghezzaColonna(0, std::max(g.fontMetrics().horizontalAdvance(QStringLiteral("000000")), 30));
    g.ImpostaLarghezzaColonna(1, std::max(g.viewport()->width() - g.LarghezzaColonna(0) - 16, 50));
  }
}

// Takes the visible grid and not the rows in memory, so after a search just the found rows are
// printed.
void TFormVisLog::StampaLog() {
  QString titolo;
  PrefissoDataStampa(titolo);
  ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1_Vis), 37, titolo + windowTitle(),
                              ConfigStampaLog, 0, UltimaRigaPiena(*StringGrid1_Vis, 0, -1), 0, -1);
}

void TFormVisLog::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // The widths depend on the viewport, so they are worked out again after each change of size.
  AdattaColonneLog();
}

void VisualizzaLog(const QString& caption, const QString& file, const QString& cerca,
                   bool mostraDocumenti, const QString& intestazioni) {
  // Must come before CaricaLog, which sizes the grid from this global.
  IntestazioniLog = intestazioni;
  TFormVisLog finestra(QApplication::activeWindow());
  finestra.CaricaLog(file);
  finestra.JvXPButton2->setVisible(mostraDocumenti);
  QString testo;
  PrefissoCaption(caption, testo);
  finestra.setWindowTitle(testo);
  if (!cerca.isEmpty()) {
    // Runs after CaricaLog because it filters the rows loaded there; the text is put in the first
    // field, so the person sees what was searched and can change it.
    finestra.Edit_Cerca1->setText(PulisciTesto(cerca).toUpper());
    finestra.CercaLog(false);
  }
  platform::MostraModale(finestra);
}

void VisualizzaLogModulo(const QString& caption, int modulo) {
  // Comes before the checks, so it runs even when the log is then not opened.
  SalvaTuttiLog();
  if (!ComandiRiservatiOk) return;
  if (!AmministratoreLogVerificato) {
    // A failed check leaves the flag false, so the next attempt asks again.
    if (!ControllaAmministratore()) return;
    AmministratoreLogVerificato = true;
  }
  // Only module 2 gets the button for the document records.
  VisualizzaLog(QStringLiteral("Log ") + TogliAmpersand(caption), PercorsoFileModulo(modulo, true),
                QString(), modulo == 2, QString());
}

}  // namespace qo
