/*
 * Shows an account card in a grid, lets its rows be edited and saves them through
 * SalvaRigheScheda. VisualizzaSchedaMensile locks the card's file, runs the window and repeats
 * while another card is asked for. The grid itself holds the rows, with the heading in row 0.
 * NotaCellaModificata finds edits by comparing a remembered cell with its remembered text, and has
 * ConvalidaCellaScheda check a cell that differs; commands that write cells call it at the end to
 * renew that reference. Modificato decides whether closing asks to save, while the lock box and
 * the protected rows decide what may be edited.
 */
#include "cashjournal/monthly_card_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/card_printing.h"
#include "cashjournal/card_row_edits.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/movement_codes_window.h"
#include "cashjournal/posting.h"
#include "cashjournal/registration_numbers.h"
#include "cashjournal/standard_registrations.h"
#include "cashjournal/standard_registrations_window.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/scroll_area.h"
#include "platform/window_helpers.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/grid_sort_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace qo {

namespace {

using platform::CreaControllo;

// The order matters as well as the values: Riga and ImpostaRiga list the fields in this sequence,
// the headings follow it, and AvanzaCellaScheda and OrdinaScheda compare columns with < and >.
constexpr int ColData = 0;
constexpr int ColCodice = 1;
constexpr int ColAnnotazione = 2;
constexpr int ColEntrate = 3;
constexpr int ColUscite = 4;
constexpr int ColNumero = 5;

// Runs azione when the watched control receives an event of the given kind (a click on a
// label, a double click on the toolbar), which those controls have no signal for.
class FiltroMouse : public QObject {
 public:
  // The filter is a child of the control it watches, so Qt deletes it together with that control
  // and nobody has to keep a pointer to it.
  FiltroMouse(QObject* controllo, QEvent::Type tipo, std::function<void()> azione)
      : QObject(controllo), tipo_(tipo), azione_(std::move(azione)) {
    controllo->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() != tipo_) return false;
    azione_();
    // True stops the event here, so the control's own handling of it does not run.
    return true;
  }

 private:
  QEvent::Type tipo_;
  std::function<void()> azione_;
};

void FiltraMouse(QObject* controllo, QEvent::Type tipo, std::function<void()> azione) {
  new FiltroMouse(controllo, tipo, std::move(azione));
}

}  // namespace

// Builds the controls, loads the card and only then connects the grid's signals. With that order,
// filling the grid in Carica neither marks the card as changed nor validates cells or assigns
// registration numbers. The active account must already be the one to show, because the caption,
// the movement codes and the rows all come from its globals.
TFormpScheda::TFormpScheda(QWidget* genitore, int mese, int anno)
    : FinestraModale(genitore, "TFormpScheda", QStringLiteral("Scheda Mensile")),
      Mese(mese),
      Anno(anno) {
  // Row 0 is the heading, so 151 rows leave rows 1 to 150 for entries; Carica enlarges the grid
  // for a long card.
  JvSg = new platform::Griglia(this, "JvSg", 6, 151, 1, 0);
  JvSg->ImpostaAltezzaRighe(18);
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  ComboBox2 = CreaControllo<QComboBox>(this, "ComboBox2");
  ComboBox1->setStyleSheet(QStringLiteral("background-color: #FFE1E1"));
  ComboBox2->setStyleSheet(QStringLiteral("background-color: #DCFED6"));
  Label_pos = CreaControllo<QLabel>(this, "Label_pos", QString());
  Label_pos->setMinimumWidth(90);
  CheckBox1 = CreaControllo<QCheckBox>(
      this, "CheckBox1", QStringLiteral("Riporta nelle annotazioni le descr. dei codici"));
  CheckBox4 = CreaControllo<QCheckBox>(this, "CheckBox4",
                                       QStringLiteral("Blocca modifica accidentale della P. Nota"));
  ToolButton4 = CreaControllo<QToolButton>(this, "ToolButton4", QStringLiteral("Salva"));
  ToolButton4->setToolTip(QStringLiteral("Salva i dati e continua"));
  ToolButton11 = CreaControllo<QToolButton>(this, "ToolButton11", QStringLiteral(" Ok "));
  ToolButton11->setToolTip(QStringLiteral("Esce e salva"));
  ToolButton2 = CreaControllo<QToolButton>(this, "ToolButton2", QStringLiteral(" Apri "));
  ToolButton2->setToolTip(QStringLiteral("Consente di aprire una scheda qualsiasi"));
  ToolButton2->setEnabled(!SchedaUnicaOk);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Annulla"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Help"));
  CheckBox8 = CreaControllo<QCheckBox>(this, "CheckBox8",
                                       QStringLiteral("Saltare la digitazione dell'Annotazione"));
  ToolButton6 = CreaControllo<QToolButton>(this, "ToolButton6", QStringLiteral("Cancella"));
  ToolButton6->setToolTip(QStringLiteral("Cancella la Riga attiva"));
  ToolButton12_Dupl =
      CreaControllo<QToolButton>(this, "ToolButton12_Dupl", QStringLiteral("Duplica riga"));
  ToolButton16 = CreaControllo<QToolButton>(this, "ToolButton16", QStringLiteral("Tab."));
  ToolButton16->setToolTip(QStringLiteral("Tabella delle Registrazioni Standard"));
  ToolButton_LegCod =
      CreaControllo<QToolButton>(this, "ToolButton_LegCod", QStringLiteral("Scelta"));
  ToolButton_LegCod->setToolTip(QStringLiteral("Scegli Codice Movimento"));
  JvXPButton_su = CreaControllo<QPushButton>(this, "JvXPButton_su", QStringLiteral("Su"));
  JvXPButton_giu = CreaControllo<QPushButton>(this, "JvXPButton_giu", QStringLiteral("Giù"));
  SpinEdit_NumR = CreaControllo<QSpinBox>(this, "SpinEdit_NumR");
  SpinEdit_NumR->setRange(1, 99999);
  SpinEdit_NumR->setValue(1);
  SpinEdit_NumR->setToolTip(QStringLiteral("Numero di righe da spostare (precedenti)"));
  ToolButton8_Rip = CreaControllo<QToolButton>(this, "ToolButton8_Rip", QStringLiteral("Riporta"));
  ToolButton18 = CreaControllo<QToolButton>(this, "ToolButton18", QStringLiteral("Codici"));
  ComboBox_Pref = CreaControllo<QComboBox>(this, "ComboBox_Pref");
  ComboBox_Pref->setEditable(true);
  ComboBox_Pref->addItems({"<S>", "!", "#", "$", "%", "&", "*", "+", "-", "--->", "-->", "->", "/",
                           "<", "=", "?", "@", "^", "~"});
  ComboBox_Pref->setCurrentIndex(-1);
  SpeedButton_InsPref =
      CreaControllo<QToolButton>(this, "SpeedButton_InsPref", QStringLiteral("+"));
  SpeedButton_DelPref =
      CreaControllo<QToolButton>(this, "SpeedButton_DelPref", QStringLiteral("-"));
  Label19 = CreaControllo<QLabel>(this, "Label19", QStringLiteral("Converti"));
  SpeedButton2 = CreaControllo<QToolButton>(this, "SpeedButton2", QStringLiteral("Lire"));
  SpeedButton2->setToolTip(QStringLiteral("Converte gli importi in Lire"));
  SpeedButton1 = CreaControllo<QToolButton>(this, "SpeedButton1", QStringLiteral("Euro"));
  SpeedButton1->setToolTip(QStringLiteral("Converte gli importi in Euro"));
  for (QWidget* w : std::initializer_list<QWidget*>{Label19, SpeedButton1, SpeedButton2})
    w->setVisible(ComandiConversioneMonetaOk);
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit_NumR, JvXPButton_su, JvXPButton_giu})
    w->setVisible(!ProgressivoSignificativoOk);
  ToolButton19 = CreaControllo<QToolButton>(this, "ToolButton19", QStringLiteral("Menu"));
  ToolButton19->setToolTip(QStringLiteral("Visualizza il menu applicabile ai dati in tabellare"));
  ToolButton17 = CreaControllo<QToolButton>(this, "ToolButton17", QStringLiteral("Ordina"));
  ToolButton7 = CreaControllo<QToolButton>(this, "ToolButton7", QStringLiteral("Calcol."));
  Button_trov = CreaControllo<QPushButton>(this, "Button_trov", QStringLiteral("Trova"));
  Button_succ = CreaControllo<QPushButton>(this, "Button_succ", QStringLiteral("Succ."));
  Button_succ->setEnabled(false);
  Button_Inc = CreaControllo<QPushButton>(this, "Button_Inc", QStringLiteral("Incolla"));
  Button_Inc->setToolTip(QStringLiteral("Incolla il contenuto degli appunti nella scheda"));
  Button_Cart = CreaControllo<QPushButton>(this, "Button_Cart", QStringLiteral("Cartella"));
  Button_Cart->setToolTip(
      QStringLiteral("Apre una cartella di archiviazione associata al documento"));
  Button_Cart->setVisible(false);
  Button_RicGpp = CreaControllo<QPushButton>(this, "Button_RicGpp", QStringLiteral("Gruppi"));
  Button_RicGpp->setToolTip(QStringLiteral("Consente di selezionare i codici movimento"));
  ToolButton_RicGpp =
      CreaControllo<QToolButton>(this, "ToolButton_RicGpp", QStringLiteral("Gruppi"));
  CheckBox3 = CreaControllo<QCheckBox>(this, "CheckBox3", QStringLiteral("Somma importi riga attiva"));
  Edit1 = CreaControllo<QLineEdit>(this, "Edit1");
  SpeedButton6 = CreaControllo<QToolButton>(this, "SpeedButton6", QStringLiteral("C"));
  SpeedButton6->setToolTip(QStringLiteral("Ripulisce casella somma"));
  CheckBox7 = CreaControllo<QCheckBox>(this, "CheckBox7",
                                       QStringLiteral("Visualizzare colonna numero progressivo"));
  CheckBox_rcol = CreaControllo<QCheckBox>(
      this, "CheckBox_rcol", QStringLiteral("Evidenziare le righe entrate / uscite"));
  CheckBox_Cart = CreaControllo<QCheckBox>(
      this, "CheckBox_Cart", QStringLiteral("Associare una cartella ad ogni singola registrazione"));
  // Printing the card and its receipts.
  ToolButton3 = CreaControllo<QToolButton>(this, "ToolButton3", QStringLiteral("Stampa"));
  ToolButton3->setToolTip(QStringLiteral("Stampa il contenuto della scheda visualizzata"));
  CheckBox2 = CreaControllo<QCheckBox>(
      this, "CheckBox2", QStringLiteral("Stampa i totali nella stampa della P. Nota"));
  CheckBox6 = CreaControllo<QCheckBox>(this, "CheckBox6", QStringLiteral("Stampa Tabellare"));
  SpinEdit1 = platform::CreaCasellaNumero(this, "SpinEdit1", 0, 999);
  SpinEdit2 = platform::CreaCasellaNumero(this, "SpinEdit2", 0, 999);
  SpinEdit3 = platform::CreaCasellaNumero(this, "SpinEdit3", 0, 9999);
  SpinEdit4 = platform::CreaCasellaNumero(this, "SpinEdit4", 0, 9999, 0);
  CheckBox5 = CreaControllo<QCheckBox>(this, "CheckBox5", QStringLiteral("stampare mittente"));
  Memo1 = CreaControllo<QPlainTextEdit>(this, "Memo1");
  Memo1->setMaximumHeight(64);
  JvXPButton1 = CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("Ricevuta"));
  JvXPButton1->setToolTip(QStringLiteral("Stampa una ricevuta relativa alla riga corrente"));
  // This label stays hidden: it carries the font that LeggiSceltaStampa hands to the printing.
  FontStampa = CreaControllo<QLabel>(this, "FontStampa", QStringLiteral("FontStampa"));
  {
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setStyleHint(QFont::TypeWriter);
    carattere.setFixedPitch(true);
    carattere.setPointSize(DimCarattereInUso > 0 ? DimCarattereInUso : 9);
    FontStampa->setFont(carattere);
    FontStampa->setVisible(false);
  }
  // The preferences as the last-used values keep them.
  CheckBox2->setChecked(SchedaStampaTotaliOk);
  CheckBox6->setChecked(SchedaStampaTabellareOk);
  SpinEdit1->setValue(SchedaRicevutaRigheNote);
  SpinEdit2->setValue(SchedaRicevutaCopie);
  SpinEdit3->setValue(SchedaRicevutaColonna);
  CheckBox5->setChecked(SchedaRicevutaMittenteOk);
  CheckBox1->setChecked(SchedaDescrCodiciOk);
  CheckBox4->setChecked(SchedaBloccaModificaOk);
  CheckBox8->setChecked(SchedaSaltaAnnotazioneOk);
  CheckBox7->setChecked(SchedaColonnaProgressivoOk);
  CheckBox_rcol->setChecked(SchedaEvidenziaRigheOk);
  ComboBox_Pref->setEditText(SchedaPrefisso);
  // Read once at opening. When it is true, the rows loaded from the file cannot be edited, while
  // the rows after them still can; see RigaAttivaProtetta.
  RigheProtette = SoloInserimentoPrimaNota();
  // The index is the number in the label's name, so places 0 and 1 are unused. Places 8 to 16
  // start empty because CalcolaTotali writes the amounts there.
  const char* testi[17] = {nullptr,  nullptr,  "Entrate", "del mese", "mesi precedenti",
                           "totale", "Uscite", "Saldo",   "",         "",
                           "",       "",       "",        "",         "",
                           "",       ""};
  auto* totali = new QGridLayout;
  for (int i = 2; i <= 16; ++i) {
    const QByteArray nome = "Label" + QByteArray::number(i);
    TestiTotali[std::size_t(i)] = QString::fromUtf8(testi[i]);
    Label[std::size_t(i)] =
        CreaControllo<QLabel>(this, nome.constData(), TestiTotali[std::size_t(i)]);
    if (i >= 8) Label[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  totali->addWidget(Label[3], 0, 1);
  totali->addWidget(Label[4], 0, 2);
  totali->addWidget(Label[5], 0, 3);
  totali->addWidget(Label[2], 1, 0);
  totali->addWidget(Label[6], 2, 0);
  totali->addWidget(Label[7], 3, 0);
  // Each line is a kind of figure (income, expenses, balance) and each column a span (month,
  // earlier months, total). Label 10, for example, lands in the income line under "mesi
  // precedenti". CalcolaTotali relies on the same numbering.
  const int celle[3][3] = {{8, 10, 12}, {9, 11, 13}, {14, 15, 16}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) totali->addWidget(Label[std::size_t(celle[r][c])], r + 1, c + 1);
  // A row wider than a small screen scrolls sideways instead of widening the window.
  auto Scorrevole = [this](const char* nome, QLayout* riga) -> QWidget* {
    return platform::RigaScorrevole(this, nome, Contenitore(riga));
  };
  auto* pannello = Contenitore(
      platform::LayoutRiga({CreaControllo<QLabel>(this, "Label_pos2", QStringLiteral("Posizione")),
                            Label_pos, platform::Elastico{}, BitBtn2, BitBtn1, BitBtn3}));
  ImpostaPannello(pannello);
  // The toolbar; a double click on it repaints it and beeps.
  ToolBar1 = Contenitore(platform::LayoutRiga(
      {ToolButton2, ToolButton4, ToolButton11, ToolButton3, ToolButton6, ToolButton12_Dupl,
       ToolButton8_Rip, ToolButton16, ToolButton_LegCod, ToolButton_RicGpp, ToolButton18,
       ToolButton17, ToolButton7, ToolButton19, platform::Elastico{}}));
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  FiltraMouse(ToolBar1, QEvent::MouseButtonDblClick, [this] {
    ToolBar1->update();
    platform::Bip();
  });
  // Clicking the label of either code list opens the code chooser.
  auto* label17 = CreaControllo<QLabel>(this, "Label17", QStringLiteral("Codici entrate"));
  auto* label1 = CreaControllo<QLabel>(this, "Label1", QStringLiteral("Codici uscite"));
  for (QLabel* etichetta : {label17, label1}) {
    etichetta->setCursor(Qt::PointingHandCursor);
    FiltraMouse(etichetta, QEvent::MouseButtonRelease, [this] { ScegliCodiceRiga(false); });
  }
  // The first page: the row tools, the search, the code lists and the totals.
  TabSheet1 = Contenitore(platform::LayoutColonna(
      {Scorrevole("ScrollBox_Strumenti",
                  platform::LayoutRiga({SpinEdit_NumR, JvXPButton_su, JvXPButton_giu,
                                        platform::Spazio{20}, ComboBox_Pref, SpeedButton_InsPref,
                                        SpeedButton_DelPref, platform::Spazio{20}, CheckBox3,
                                        Edit1, SpeedButton6, platform::Elastico{}})),
       platform::LayoutRiga({Button_trov, Button_succ, Button_RicGpp, Button_Inc, Button_Cart,
                             platform::Elastico{}}),
       Scorrevole("ScrollBox_Codici",
                  platform::LayoutRiga({platform::LayoutColonna({label17, ComboBox2, label1,
                                                                 ComboBox1}),
                                        platform::Spazio{20}, totali}))}));
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  // The preferences, kept in the last-used values; beside them the receipt's settings.
  auto* GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1",
                                             QStringLiteral(" Nella stampa della ricevuta ... "));
  {
    auto* campi = new QGridLayout;
    const std::pair<const char*, QSpinBox*> caselle[] = {
        {"righe vuote iniziali", SpinEdit1},
        {"numero di copie", SpinEdit2},
        {"lunghezza minima della ricevuta", SpinEdit3},
        {"n. di registrazioni da stampare", SpinEdit4}};
    for (int i = 0; i < 4; ++i) {
      campi->addWidget(new QLabel(QString::fromUtf8(caselle[i].first), GroupBox1), i, 0);
      campi->addWidget(caselle[i].second, i, 1);
    }
    campi->addWidget(CheckBox5, 4, 0);
    campi->addWidget(JvXPButton1, 4, 1);
    auto* colonna =
        platform::LayoutColonna({campi, new QLabel(QStringLiteral("Note"), GroupBox1), Memo1});
    GroupBox1->setLayout(colonna);
  }
  TabSheet2 = Contenitore(platform::LayoutColonna({Scorrevole(
      "ScrollBox_Preferenze",
      platform::LayoutRiga(
      {platform::LayoutColonna(
           {CheckBox1, CheckBox4, CheckBox2, CheckBox6, CheckBox8, CheckBox7, CheckBox_rcol,
            CheckBox_Cart,
            platform::LayoutRiga({Label19, SpeedButton2, SpeedButton1, platform::Elastico{}}),
            platform::Elastico{}}),
       platform::LayoutColonna({GroupBox1, platform::Elastico{}}), platform::Elastico{}}))}));
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->addTab(TabSheet1, QStringLiteral("  Totali    "));
  PageControl1->addTab(TabSheet2, QStringLiteral("Preferenze"));
  PageControl1->setCurrentIndex(0);
  // The toolbar scrolls sideways on a small screen rather than widening the window.
  platform::LayoutFinestra(
      this, {platform::RigaScorrevole(this, "ScrollBox_ToolBar1", ToolBar1), JvSg, PageControl1,
             pannello});
  resize(900, 620);

  const QStringList titoli = {SchedaUnicaOk ? QStringLiteral("data") : QStringLiteral("gg"),
                              QStringLiteral("Codice"),
                              QStringLiteral("Annotazione"),
                              QStringLiteral("Entrate"),
                              QStringLiteral("Uscite"),
                              QStringLiteral("N.Progressivo")};
  JvSg->Modello().ImpostaRiga(0, titoli);
  for (int c : {ColEntrate, ColUscite}) JvSg->ImpostaAllineamento(c, Qt::AlignRight);
  const int larghezze[6] = {SchedaUnicaOk ? 90 : 40, 60, 380, 120, 120, 70};
  for (int c = 0; c < 6; ++c) JvSg->ImpostaLarghezzaColonna(c, larghezze[c]);
  // A single card has no earlier months, so its totals would only repeat the first column. The
  // three line captions and the amounts 8, 9 and 14 are what remains visible.
  for (int i : {3, 4, 5, 10, 11, 12, 13, 15, 16}) Label[std::size_t(i)]->setVisible(!SchedaUnicaOk);
  const QString caption = SchedaUnicaOk
                              ? QStringLiteral("Scheda - ") + DesContoAttivo
                              : QStringLiteral("Scheda di ") + NomeMese(Mese) + QLatin1Char(' ') +
                                    QString::number(Anno) + QStringLiteral(" - ") + DesContoAttivo;
  setWindowTitle(PrefissoFinestre + caption);

  // Income codes go to ComboBox2 and the others to ComboBox1. The items are descriptions without
  // the code, which is why ImpostaCodiceRiga has to look the code up again when one is picked.
  CaricaCodiciMov(PercorsoCodiciMov(), true);
  for (const RecCodMov& c : std::as_const(ListaCodiciMov))
    (CodMovEntrata(c.Codice) ? ComboBox2 : ComboBox1)->addItem(c.Descrizione);
  ImpostaAspettoGriglia(*JvSg);
  Carica();

  // Chooses the colours of a cell at each painting. A row stands out when it has a code but no
  // amount in either column, or when its annotation contains "<S>", one of the prefixes
  // ComboBox_Pref offers. The hit of the phrase search overrides that background, and its row gets
  // a lighter shade.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    const QString codice = JvSg->Cella(ColCodice, riga).trimmed();
    const bool evidenziata = (!codice.isEmpty() && TestoVuoto(JvSg->Cella(ColEntrate, riga)) &&
                              TestoVuoto(JvSg->Cella(ColUscite, riga))) ||
                             JvSg->Cella(ColAnnotazione, riga).contains(QStringLiteral("<S>"));
    int sfondo = evidenziata ? 0xA0DBFE : riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    // The cell found by the phrase search, and the rest of its row.
    if (riga == CellaTrovata.riga && riga >= 1)
      sfondo = colonna == CellaTrovata.colonna ? 0x00F200 : 0xA6FFA6;
    // The shift is applied to whatever background was chosen above, so the date and amount columns
    // stay distinct on plain, highlighted and found rows alike.
    if (colonna == ColData) sfondo = CambiaLuminosita(sfondo, -12);
    if (colonna == ColEntrate || colonna == ColUscite) sfondo = CambiaLuminosita(sfondo, -6);
    int testo = colonna == ColEntrate ? 0x008000 : colonna == ColUscite ? 0x0000FF : 0;
    // Only the columns without a text colour of their own follow the code. The two amount columns
    // keep theirs, whether the box is ticked or not.
    if (testo == 0 && CheckBox_rcol->isChecked() && !codice.isEmpty()) {
      const QChar c = codice.at(0).toUpper();
      testo = c == QLatin1Char('E') ? 0x008000 : c == QLatin1Char('U') ? 0x0000FF : 0;
    }
    DisegnaCellaGrigliaJv(
        *JvSg, colonna, riga,
        colonna != ColAnnotazione && colonna != ColEntrate && colonna != ColUscite,
        colonna == ColEntrate || colonna == ColUscite, a, sfondo, testo, -1);
  };
  // Return closes the cell editor, validates the cell and moves on, in that order:
  // AvanzaCellaScheda picks the next column from the row's code, which the validation may just
  // have completed or normalised. Other keys, and Return on the heading row, are not handled here.
  JvSg->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    if (JvSg->currentRow() < 1) return false;
    JvSg->ConcludiModifica();
    NotaCellaModificata();
    AvanzaCellaScheda();
    return true;
  };
  // The grid's context menu; the transfer commands join it below.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // The actions are picked by their position further down, from azioni[0] to azioni[11]. An entry
  // added in the middle shifts those indexes and the two separator positions, and NumeroVoci must
  // follow the length of the table.
  const std::pair<const char*, const char*> voci[] = {
      {"CancellaRigaAttiva1", "Cancella la Riga attiva"},
      {"DuplicaRigaAttiva1", "Duplica la Riga attiva"},
      {"CancellaTutteRighe1", "Cancella Tutte le righe"},
      {"TabellaRegistrazioni1", "Tabella delle Registrazioni Standard"},
      {"ScegliCodice1", "Scegli Codice Movimento"},
      {"InvertiNegativi1", "Inverti i successivi importi Negativi"},
      {"IncollaAggiungendo1", "Incolla da appunti - Aggiungendo"},
      {"IncollaSostituendo1", "Incolla da appunti - Sostituendo"},
      {"IncollaColonna1", "Incolla nella Colonna Attiva"},
      {"CopiaColonna1", "Copia la Colonna Attiva negli appunti"},
      {"ModificaColonna1", "Modifica dati Colonna"},
      {"OrdinaPer1", "Ordina per …"}};
  constexpr int NumeroVoci = 12;
  QAction* azioni[NumeroVoci] = {};
  for (int i = 0; i < NumeroVoci; ++i) {
    if (i == 6 || i == 10) PopupMenu1->addSeparator();
    azioni[i] = PopupMenu1->addAction(QString::fromUtf8(voci[i].second));
    azioni[i]->setObjectName(QLatin1String(voci[i].first));
  }
  IncollaAggiungendo = azioni[6];
  IncollaSostituendo = azioni[7];
  IncollaColonna = azioni[8];
  CopiaColonna = azioni[9];
  ModificaColonna = azioni[10];
  OrdinaPer = azioni[11];
  connect(IncollaAggiungendo, &QAction::triggered, this, [this] { IncollaAppunti(true, true); });
  connect(IncollaSostituendo, &QAction::triggered, this, [this] { IncollaAppunti(false, true); });
  connect(IncollaColonna, &QAction::triggered, this, &TFormpScheda::IncollaNellaColonna);
  connect(CopiaColonna, &QAction::triggered, this, [this] {
    JvSg->ConcludiModifica();
    CopiaColonnaAppunti(*JvSg);
  });
  connect(ModificaColonna, &QAction::triggered, this, &TFormpScheda::ModificaDatiColonna);
  connect(OrdinaPer, &QAction::triggered, this, &TFormpScheda::OrdinaScheda);
  connect(ToolButton17, &QToolButton::clicked, this, &TFormpScheda::OrdinaScheda);
  // Differs from the menu entry in its second argument: the pasted dates are not reduced to the
  // day and the active row is not refreshed.
  connect(Button_Inc, &QPushButton::clicked, this, [this] { IncollaAppunti(true, false); });
  connect(Button_trov, &QPushButton::clicked, this, [this] { CercaFrase(true); });
  connect(Button_succ, &QPushButton::clicked, this, [this] { CercaFrase(false); });
  connect(ToolButton7, &QToolButton::clicked, this, &TFormpScheda::CalcolatriceCella);
  connect(Button_Cart, &QPushButton::clicked, this, [this] {
    const int riga = JvSg->currentRow();
    if (riga >= 1) EsploraCartellaPrimaNota(JvSg->Cella(ColNumero, riga).trimmed());
  });
  connect(Button_RicGpp, &QPushButton::clicked, this, [this] { ScegliCodiceRiga(true); });
  connect(ToolButton_RicGpp, &QToolButton::clicked, this, [this] { ScegliCodiceRiga(true); });
  connect(SpeedButton6, &QToolButton::clicked, Edit1, &QLineEdit::clear);
  connect(CheckBox_Cart, &QCheckBox::clicked, this, &TFormpScheda::AggiornaComandi);
  connect(CheckBox7, &QCheckBox::clicked, this, [this](bool visibile) {
    SchedaColonnaProgressivoOk = visibile;
    // The column is hidden but not removed: its cells are still read, numbered and saved.
    JvSg->setColumnHidden(ColNumero, !visibile);
  });
  connect(CheckBox_rcol, &QCheckBox::clicked, this, [this](bool attivo) {
    SchedaEvidenziaRigheOk = attivo;
    JvSg->viewport()->update();
  });
  JvSg->setColumnHidden(ColNumero, !CheckBox7->isChecked());
  {
    const bool gruppi = GruppiCodMovDisponibili();
    Button_RicGpp->setVisible(gruppi);
    ToolButton_RicGpp->setVisible(gruppi);
  }
  CancellaTutte = azioni[2];
  connect(azioni[0], &QAction::triggered, this, &TFormpScheda::CancellaRigaScheda);
  connect(azioni[1], &QAction::triggered, this, &TFormpScheda::DuplicaRigaScheda);
  connect(azioni[2], &QAction::triggered, this, &TFormpScheda::CancellaTutteLeRighe);
  connect(azioni[3], &QAction::triggered, this, &TFormpScheda::ApplicaRegistrazioneStandard);
  connect(azioni[4], &QAction::triggered, this, [this] { ScegliCodiceRiga(false); });
  InvertiNegativi = azioni[5];
  connect(azioni[5], &QAction::triggered, this, &TFormpScheda::InvertiImportiNegativi);
  connect(ToolButton8_Rip, &QToolButton::clicked, this, &TFormpScheda::RiportaDescrizione);
  // The codes may have been edited in that window, so both combos are filled again from the file.
  connect(ToolButton18, &QToolButton::clicked, this, [this] {
    GestisciCodiciMov(false);
    RiempiCombiCodici();
  });
  connect(SpeedButton_InsPref, &QToolButton::clicked, this, [this] { InserisciPrefisso(true); });
  connect(SpeedButton_DelPref, &QToolButton::clicked, this, [this] { InserisciPrefisso(false); });
  connect(ComboBox_Pref, &QComboBox::editTextChanged, this, &TFormpScheda::AggiornaComandi);
  // A double click chooses the code through the code groups, when there are groups.
  connect(JvSg, &platform::Griglia::cellDoubleClicked, this, [this](int riga) {
    if (riga >= 1 && GruppiCodMovDisponibili()) ScegliCodiceRiga(true);
  });
  connect(ToolButton6, &QToolButton::clicked, this, &TFormpScheda::CancellaRigaScheda);
  connect(ToolButton12_Dupl, &QToolButton::clicked, this, &TFormpScheda::DuplicaRigaScheda);
  connect(ToolButton16, &QToolButton::clicked, this, &TFormpScheda::ApplicaRegistrazioneStandard);
  connect(ToolButton_LegCod, &QToolButton::clicked, this, [this] { ScegliCodiceRiga(false); });
  connect(JvXPButton_su, &QPushButton::clicked, this, [this] { SpostaBloccoRighe(false); });
  connect(JvXPButton_giu, &QPushButton::clicked, this, [this] { SpostaBloccoRighe(true); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { ConvertiImportiScheda(true); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { ConvertiImportiScheda(false); });
  // A cell written in any way is a change of the card, so closing asks to save it.
  connect(JvSg, &platform::Griglia::cellChanged, this, [this] { Modificato = true; });
  // Runs at each move of the active cell. The cell just left is validated first, because the
  // code's default amount, the totals and the registration number are worked out from the
  // validated cells. The move also drops the search hit and disables "Succ."; CercaFrase sets that
  // button again after its own move.
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this] {
    NotaCellaModificata();
    AggiornaRigaAttiva();
    if (CheckBox3->isChecked()) SommaRigaAttiva();
    CellaTrovata = Cella{};
    Button_succ->setEnabled(false);
    AggiornaComandi();
    JvSg->viewport()->update();
    const int riga = JvSg->currentRow();
    JvXPButton_su->setEnabled(riga > 1);
    JvXPButton_giu->setEnabled(riga < JvSg->rowCount() - 1);
  });
  // textActivated comes only from a choice made by the person. AggiornaRigaDaCodice can therefore
  // select an item in these combos without the code being written back into the row.
  connect(ComboBox1, &QComboBox::textActivated, this,
          [this](const QString& d) { ImpostaCodiceRiga(QString(), d, false, true); });
  connect(ComboBox2, &QComboBox::textActivated, this,
          [this](const QString& d) { ImpostaCodiceRiga(QString(), d, true, true); });
  connect(CheckBox4, &QCheckBox::clicked, this, &TFormpScheda::AggiornaComandi);
  connect(ToolButton4, &QToolButton::clicked, this, [this] {
    Salva();
    JvSg->setFocus();
  });
  connect(ToolButton11, &QToolButton::clicked, this, [this] {
    if (!Salva()) return;
    Salvato = true;
    // Tells done that the save question is settled, so it must be set before accept.
    chiudendo_ = true;
    accept();
  });
  connect(ToolButton2, &QToolButton::clicked, this, [this] {
    // The close request runs first (the save question); another card is then chosen.
    if (Modificato && !CheckBox4->isChecked()) {
      // 1 saves and goes on, 2 goes on without saving, any other answer stays on the card. After 2
      // Modificato remains set, so if the choice of the next card is then cancelled, closing this
      // one asks again.
      switch (ChiediSalvaModifiche()) {
        case 1:
          if (!Salva()) return;
          Salvato = true;
          break;
        case 2:
          break;
        default:
          return;
      }
    }
    if (!ScegliSchedaPnota(QString(), true)) return;
    // The window ends with reject, but Riapri makes VisualizzaSchedaMensile go round again with
    // the card just chosen. Salvato keeps its value when the rows were saved a moment ago.
    Riapri = true;
    chiudendo_ = true;
    reject();
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormpScheda::BitBtn1Click);
  connect(ToolButton3, &QToolButton::clicked, this, [this] { StampaScheda(*this); });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { StampaRicevutaRiga(*this); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn2, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("prima_nota\\scheda.html")); });
  // Must come before the lines below, which take the actions of MenuTrasferimenti and replace the
  // connection of the grid's context menu.
  CreaComandiTrasferimento();
  // One context menu: this window's row commands, then the transfer commands.
  PopupMenu1->addSeparator();
  PopupMenu1->addActions(MenuTrasferimenti->actions());
  JvSg->setContextMenuPolicy(Qt::CustomContextMenu);
  // Drops whatever was connected to the signal, so that a right click opens PopupMenu1 alone and
  // not a second menu as well.
  disconnect(JvSg, &QWidget::customContextMenuRequested, nullptr, nullptr);
  connect(JvSg, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(JvSg->mapToGlobal(p)); });
  ToolButton19->setMenu(PopupMenu1);
  ToolButton19->setPopupMode(QToolButton::InstantPopup);
  // Comes last because it uses the menu actions and the active cell, which are only settled at
  // this point.
  AggiornaComandi();
}

RigaScheda TFormpScheda::Riga(int riga) const {
  return {JvSg->Cella(ColData, riga),        JvSg->Cella(ColCodice, riga),
          JvSg->Cella(ColAnnotazione, riga), JvSg->Cella(ColEntrate, riga),
          JvSg->Cella(ColUscite, riga),      JvSg->Cella(ColNumero, riga)};
}

// Writes all six cells, so a default RigaScheda empties the row.
void TFormpScheda::ImpostaRiga(int riga, const RigaScheda& r) {
  JvSg->Modello().ImpostaRiga(riga,
                              {r.Data, r.Codice, r.Annotazione, r.Entrate, r.Uscite, r.NumReg});
}

// Searches from the bottom for a row with a date or a code, so blank rows in between are counted:
// with rows 1 and 4 filled the result is 4. An annotation or an amount alone does not extend the
// count. 0 means an empty card.
int TFormpScheda::NumeroRigheScheda() const {
  for (int r = JvSg->rowCount() - 1; r >= 1; --r)
    if (!TestoVuoto(JvSg->Cella(ColData, r)) || !TestoVuoto(JvSg->Cella(ColCodice, r))) return r;
  return 0;
}

// Element i is grid row i + 1. Blank rows in between are kept, so an index given back by
// SalvaRigheScheda still leads to the right row.
QList<RigaScheda> TFormpScheda::Righe() const {
  QList<RigaScheda> righe;
  const int n = NumeroRigheScheda();
  for (int r = 1; r <= n; ++r) righe.append(Riga(r));
  return righe;
}

// Fills the grid from the active account's card and takes the totals of the earlier months from
// the yearly balances. On a single card, or when the balances cannot be read, those totals stay 0.
void TFormpScheda::Carica() {
  platform::CursoreAttesaGuardia attesa;
  QList<RigaScheda> righe;
  CaricaRigheScheda(Mese, Anno, righe);
  EntratePrecedenti = UscitePrecedenti = 0;
  if (!SchedaUnicaOk && CaricaSaldiConto(NumContoAttivo, Anno)) {
    // March asks for the totals up to month 2, January up to month 0.
    EntratePrecedenti = TotaleEntrateMesi(Mese - 1);
    UscitePrecedenti = TotaleUsciteMesi(Mese - 1);
  }
  const int n = int(righe.size());
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    // Keeps spare rows for new entries: 61 entries make the grid 211 rows long, while up to 60
    // leave its length alone.
    if (n > 60) JvSg->setRowCount(n + 150);
    SvuotaRigheGriglia(*JvSg, 1);
    for (int i = 0; i < n && i + 1 < JvSg->rowCount(); ++i) ImpostaRiga(i + 1, righe.at(i));
  }
  Modificato = false;
  // The cursor goes to the first free row: after 10 entries it stands on row 11.
  if (n > 0) JvSg->setCurrentCell(std::min(n + 1, JvSg->rowCount() - 1), ColData);
  // Rows 1 to n are the ones RigaAttivaProtetta guards. The value does not follow later edits.
  RigheLette = n;
  CalcolaTotali(n);
  // Cleared a second time because, once the grid's signals are connected, moving the cursor above
  // can write a number or a default amount and set it.
  Modificato = false;
}

// Shows the sums of the first k rows next to those of the earlier months. AggiornaRigaAttiva
// passes the active row, so the figures run with the cursor: on row 3 they cover rows 1 to 3. With
// 100 in and 30 out here, and 500 and 200 before, the balances are 70 for the month, 300 for the
// earlier months and 370 in total (600 less 230).
void TFormpScheda::CalcolaTotali(int k) {
  const TotaliScheda t = CalcolaTotaliScheda(Righe(), k);
  if (t.importoErrato) MostraErrore(QStringLiteral("Importo errato"));
  const double totE = t.entrate + EntratePrecedenti;
  const double totU = t.uscite + UscitePrecedenti;
  const std::pair<int, double> valori[] = {{8, t.entrate},
                                           {9, t.uscite},
                                           {14, t.entrate - t.uscite},
                                           {10, EntratePrecedenti},
                                           {11, UscitePrecedenti},
                                           {15, EntratePrecedenti - UscitePrecedenti},
                                           {12, totE},
                                           {13, totU},
                                           {16, totE - totU}};
  for (const auto& [n, v] : valori) {
    TestiTotali[std::size_t(n)] = ImportoPn(v, false);
    Label[std::size_t(n)]->setText(TestiTotali[std::size_t(n)]);
  }
}

SceltaStampaScheda TFormpScheda::LeggiSceltaStampa() const {
  SceltaStampaScheda s;
  s.titolo = windowTitle();
  s.totali = CheckBox2->isChecked();
  s.tabellare = CheckBox6->isChecked();
  s.righeVuote = SpinEdit1->value();
  s.copie = SpinEdit2->value();
  s.lunghezzaMinima = SpinEdit3->value();
  s.mittente = CheckBox5->isChecked();
  s.righeSuccessive = SpinEdit4->value();
  s.note = Memo1->toPlainText();
  if (FontStampa != nullptr) s.carattere = FontStampa->font();
  return s;
}

// Puts back only the table choice and the number of copies; the other controls keep what they
// show.
void TFormpScheda::MostraSceltaStampa(const SceltaStampaScheda& s) {
  CheckBox6->setChecked(s.tabellare);
  SpinEdit2->setValue(s.copie);
}

// Completes a row from the description of its code, filling blank cells only, so nothing typed is
// overwritten. The description becomes the annotation when CheckBox1 is ticked, is selected in the
// combo of its side, and may supply an amount: "[500]" in it puts 500 in Entrate for an income
// code and in Uscite for another. An X code takes no amount.
void TFormpScheda::AggiornaRigaDaCodice(int riga) {
  if (riga < 1) return;
  const QString codice = JvSg->Cella(ColCodice, riga).trimmed().toUpper();
  const QString descrizione = DescrizioneCodMovLista(codice);
  if (CheckBox1->isChecked() && TestoVuoto(JvSg->Cella(ColAnnotazione, riga)) &&
      !descrizione.isEmpty())
    JvSg->ImpostaCella(ColAnnotazione, riga, TogliParentesiQuadre(descrizione).trimmed());
  const bool entrata = CodMovEntrata(codice);
  QComboBox* mostra = entrata ? ComboBox2 : ComboBox1;
  (entrata ? ComboBox1 : ComboBox2)->setCurrentIndex(-1);
  SelezionaComboTestoOk(mostra, descrizione);
  // A default amount written between square brackets in the code's description.
  const QString traQuadre = TestoTraParentesiQuadre(descrizione).trimmed();
  bool errore = false;
  const double predefinito =
      traQuadre.isEmpty() ? 0.0 : ConvertiRealeFlag(traQuadre, CodFormatoImportiPn, errore);
  const int colonna = entrata ? ColEntrate : ColUscite;
  if (!errore && predefinito != 0 && TestoVuoto(JvSg->Cella(colonna, riga)) &&
      !codice.startsWith('X')) {
    JvSg->ImpostaCella(colonna, riga, ImportoPn(predefinito, false));
    Modificato = true;
  }
}

// Refreshes what depends on the active row. The code is applied first, since it can add an
// annotation and a default amount: the totals must include that amount, and a row needs a code or
// an annotation to earn a number. No number is assigned while the lock box is ticked.
void TFormpScheda::AggiornaRigaAttiva() {
  const int riga = JvSg->currentRow();
  if (riga < 1) return;
  AggiornaRigaDaCodice(riga);
  CalcolaTotali(riga);
  if (RigaDaSalvare(Riga(riga)) && TestoVuoto(JvSg->Cella(ColNumero, riga)) &&
      !CheckBox4->isChecked())
    JvSg->ImpostaCella(ColNumero, riga, NumeroRegSeVuoto(QString(), true));
  Label_pos->setText(QString::number(riga) + QLatin1Char('/') + QString::number(JvSg->rowCount()));
}

// Sets the enabled state of the commands from three separate rules: whether the active row may be
// edited, whether the card is locked, and whether there are protected rows that a command on the
// whole card would touch. It has to run again whenever the active cell, the lock box or the prefix
// changes.
void TFormpScheda::AggiornaComandi() {
  const bool modifica = ModificaConsentita();
  JvSg->ImpostaModifica(modifica);
  // Where editing is not allowed the grid selects whole rows instead of cells.
  JvSg->ImpostaSelezioneRiga(!modifica);
  ComboBox1->setEnabled(modifica);
  ComboBox2->setEnabled(modifica);
  // Saving follows the lock box only: a protected row still lets the new rows be saved.
  for (QWidget* w : std::initializer_list<QWidget*>{ToolButton11, ToolButton4, BitBtn1})
    w->setEnabled(!CheckBox4->isChecked());
  for (QAction* a : {IncollaAggiungendo, IncollaColonna}) a->setEnabled(modifica);
  // The commands that rewrite every row would change the protected rows read at opening.
  const bool tutteLeRighe = !(RigheProtette && RigheLette > 0);
  for (QAction* a : {CancellaTutte, IncollaSostituendo, ModificaColonna, OrdinaPer, InvertiNegativi})
    a->setEnabled(tutteLeRighe);
  ToolButton17->setEnabled(tutteLeRighe);
  // Here the two buttons are only switched off. Switching them on belongs to the handler of the
  // active cell, which knows whether there is a row above or below.
  for (QWidget* w : std::initializer_list<QWidget*>{JvXPButton_su, JvXPButton_giu})
    if (!tutteLeRighe) w->setEnabled(false);
  Button_Inc->setEnabled(modifica);
  const int riga = JvSg->currentRow();
  // The row is tested first, so no cell is read when there is no active row. The folder button
  // below reads its cell after completa for the same reason.
  const bool completa =
      riga >= 1 && !JvSg->Cella(ColData, riga).isEmpty() && !JvSg->Cella(ColCodice, riga).isEmpty();
  for (QWidget* w : std::initializer_list<QWidget*>{ToolButton6, ToolButton16})
    w->setEnabled(modifica);
  for (QWidget* w : std::initializer_list<QWidget*>{ToolButton8_Rip, ToolButton12_Dupl})
    w->setEnabled(modifica && completa);
  Button_Cart->setVisible(CheckBox_Cart->isChecked() && completa &&
                          !TestoVuoto(JvSg->Cella(ColNumero, riga)));
  const bool prefisso = modifica && !ComboBox_Pref->currentText().isEmpty();
  SpeedButton_InsPref->setEnabled(prefisso);
  SpeedButton_DelPref->setEnabled(prefisso);
}

// Closes the open editor and validates its cell, so the text still being typed is part of what is
// written. It does not close the window, and on failure it leaves Modificato set. Callers that
// close must set Salvato and chiudendo_ themselves.
bool TFormpScheda::Salva() {
  JvSg->ConcludiModifica();
  NotaCellaModificata();
  int rigaErrata = -1;
  bool ok = false;
  {
    platform::CursoreAttesaGuardia attesa;
    ok = SalvaRigheScheda(Righe(), Mese, Anno, rigaErrata);
  }
  if (!ok) {
    // The row whose day or date is not one: its cell is selected for correction.
    if (rigaErrata >= 0) JvSg->setCurrentCell(rigaErrata + 1, ColData);
    return false;
  }
  // Only a successful save is logged and clears Modificato.
  ScriviLog(LogPrimaNotaCassa, QStringLiteral("Mod. ") + windowTitle(), 52);
  Modificato = false;
  return true;
}

// Conversioni goes up by 1 for a conversion to Euro and down by 1 for one to Lire. Converting
// there and back gives 0 and no question; any other balance asks before the converted amounts
// reach the file.
void TFormpScheda::BitBtn1Click() {
  if (Conversioni != 0 &&
      !Conferma(QStringLiteral("C'è stata una conversione Euro-Lire, vuoi lo stesso salvare?")))
    return;
  if (!Salva()) return;
  Salvato = true;
  chiudendo_ = true;
  accept();
}

// Accepting, cancelling and closing the window all pass through here. The open cell is finished
// first, because its validation can set Modificato and so bring up the save question. If that
// question does not allow closing, the method returns without calling the base class and the
// window stays open. The buttons that have already dealt with it set chiudendo_ and skip it.
void TFormpScheda::done(int esito) {
  JvSg->ConcludiModifica();
  NotaCellaModificata();
  if (!chiudendo_ && !SalvaModificheAllaChiusura(Modificato && !CheckBox4->isChecked(), Salvato,
                                                 [this] { return Salva(); }))
    return;
  chiudendo_ = true;
  // The preferences go back to the last-used values whatever closed the window.
  MemorizzaPreferenze();
  FinestraModale::done(esito);
}

void TFormpScheda::MemorizzaPreferenze() {
  SchedaDescrCodiciOk = CheckBox1->isChecked();
  SchedaBloccaModificaOk = CheckBox4->isChecked();
  SchedaSaltaAnnotazioneOk = CheckBox8->isChecked();
  SchedaColonnaProgressivoOk = CheckBox7->isChecked();
  SchedaEvidenziaRigheOk = CheckBox_rcol->isChecked();
  SchedaPrefisso = ComboBox_Pref->currentText();
  SchedaStampaTotaliOk = CheckBox2->isChecked();
  SchedaStampaTabellareOk = CheckBox6->isChecked();
  SchedaRicevutaRigheNote = SpinEdit1->value();
  SchedaRicevutaCopie = SpinEdit2->value();
  SchedaRicevutaColonna = SpinEdit3->value();
  SchedaRicevutaMittenteOk = CheckBox5->isChecked();
}

// Goes by position alone: with 12 rows read, row 12 is protected and row 13 is free. Commands that
// could move the loaded rows must therefore be barred while RigheProtette is set. Having no active
// row counts as protected too.
bool TFormpScheda::RigaAttivaProtetta() const {
  return RigheProtette && JvSg->currentRow() <= RigheLette;
}

bool TFormpScheda::ModificaConsentita() const {
  return !CheckBox4->isChecked() && !RigaAttivaProtetta();
}

// Cuts full dates down to the day on a monthly card, as after pasting rows from elsewhere.
// "05/03/2024" becomes "05", and "5/3/2024" becomes "5", because only the digits of the first two
// characters are kept. Texts of up to five characters, such as "05/03", are just trimmed. A single
// card keeps its dates.
void TFormpScheda::RiduciDateAGiorni() {
  if (SchedaUnicaOk || !ModificaConsentita()) return;
  const int n = NumeroRigheScheda();
  for (int r = 1; r <= n; ++r) {
    const QString data = JvSg->Cella(ColData, r).trimmed();
    if (data.size() > 5) {
      QString cifre;
      for (QChar c : data.left(2))
        if (c.isDigit()) cifre += c;
      JvSg->ImpostaCella(ColData, r, cifre);
    } else {
      JvSg->ImpostaCella(ColData, r, data);
    }
  }
}

// Pastes the clipboard over the card's columns, after the existing rows or in place of them.
// Replacing needs the wider permission of IncollaSostituendo, since it would also remove protected
// rows. The totals at the end cover the whole card and not just the rows up to the active one.
void TFormpScheda::IncollaAppunti(bool aggiungi, bool riduciDate) {
  if (!ModificaConsentita() || (!aggiungi && !IncollaSostituendo->isEnabled())) return;
  JvSg->ConcludiModifica();
  // Tested before anything is emptied, so replacing from an empty clipboard does not wipe the
  // card.
  if (RigheAppunti().isEmpty()) return;
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    // Replacing: the six cells of every row emptied first, so that the lines land from row 1.
    if (!aggiungi) SvuotaRigheGriglia(*JvSg, 1);
    const int righe = JvSg->rowCount();
    IncollaInGrigliaJv(*JvSg, true, ColData, ColNumero);
    // The shared paste sizes the grid to the pasted lines; the card keeps its spare rows.
    if (JvSg->rowCount() < righe) JvSg->setRowCount(righe);
  }
  if (riduciDate) {
    RiduciDateAGiorni();
    Modificato = true;
    AggiornaRigaAttiva();
  }
  CalcolaTotali(NumeroRigheScheda());
  NotaCellaModificata();
}

void TFormpScheda::IncollaNellaColonna() {
  if (!ModificaConsentita() || JvSg->currentRow() < 1) return;
  JvSg->ConcludiModifica();
  if (RigheAppunti().isEmpty()) return;
  IncollaInCellaJv(*JvSg);
  // Touches the date column only, so it has an effect when dates were pasted and does no more than
  // trim them otherwise.
  RiduciDateAGiorni();
  Modificato = true;
  NotaCellaModificata();
}

// Opens the quick change of the active column over the filled rows. Amount columns go through with
// the amounts' number format, while the others are flagged as text in testo so that they are not
// treated as numbers.
void TFormpScheda::ModificaDatiColonna() {
  if (!ModificaColonna->isEnabled()) return;
  JvSg->ConcludiModifica();
  const int colonna = JvSg->currentColumn();
  if (colonna < 0) return;
  const bool importo = colonna == ColEntrate || colonna == ColUscite;
  ColonneTesto testo;
  if (!importo) testo.set(std::size_t(colonna));
  // Kept for the comparison below: the active row and the totals are refreshed only if some row
  // really differs afterwards.
  const QList<RigaScheda> prima = Righe();
  if (!ModificaRapidaColonna(*JvSg, importo ? CodFormatoImportiPn : 1, NumeroRigheScheda(), testo))
    return;
  if (Righe() != prima) {
    Modificato = true;
    AggiornaRigaAttiva();
  }
  NotaCellaModificata();
}

// Sorts rows 1 to NumeroRigheScheda, so the spare rows at the end take no part. The active column
// is proposed as the key, or the first one when none is active. CaricaRigheScheda sorts the
// entries again at the next opening, so this order is not what a reopened card shows.
void TFormpScheda::OrdinaScheda() {
  if (!OrdinaPer->isEnabled()) return;
  JvSg->ConcludiModifica();
  const int colonna = std::max(JvSg->currentColumn(), 0);
  // The columns after the annotation (the amounts and the number) compare as numbers.
  OrdinaGrigliaJv(*JvSg, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 0, 1,
                  NumeroRigheScheda(), 2, colonna > ColAnnotazione ? 1 : 0, 0, false);
  NotaCellaModificata();
  JvSg->viewport()->update();
}

// "Trova" asks for the phrase and "Succ." repeats the search with the one in FraseRicercaGriglia,
// which is also proposed at the next "Trova". The phrase is kept in capitals. A pending edit is
// validated first, since the search moves the active cell. "Succ." stays enabled only while the
// last search found something.
void TFormpScheda::CercaFrase(bool chiedi) {
  JvSg->ConcludiModifica();
  NotaCellaModificata();
  if (chiedi) {
    // "Trova" asks for the phrase, then searches on from the cell after the active one (the
    // shared search would start again at the row's first cell and find the active cell).
    FraseRicercaGriglia =
        LeggiStringa(QStringLiteral("Ricerca frase"), QStringLiteral("Frase da ricercare"),
                     FraseRicercaGriglia, false)
            .toUpper();
    TrovataInRigaZero = false;
    if (JvSg->currentRow() < 1) JvSg->setCurrentCell(1, ColData);
  }
  const bool trovata =
      !TestoVuoto(FraseRicercaGriglia) &&
      CercaFraseGrigliaJv(false, *JvSg, std::max(JvSg->currentRow(), 1), NumeroRigheScheda());
  Button_succ->setEnabled(trovata);
  // The reference is set by hand, without NotaCellaModificata: arriving on the found cell is not
  // an edit and must not start a validation.
  rigaMemo_ = JvSg->currentRow();
  colonnaMemo_ = JvSg->currentColumn();
  testoMemo_ = JvSg->Cella(colonnaMemo_, rigaMemo_);
  JvSg->viewport()->update();
}

// Opens the calculator on the active cell. In the date, amount and number columns it starts from
// the cell's text and the result replaces it; in the code and annotation columns the result is
// appended. Permission is checked only when writing, so the calculator also serves on a locked
// card. NotaCellaModificata is not called here: the new text differs from the reference and is
// validated when the cell is left.
void TFormpScheda::CalcolatriceCella() {
  JvSg->ConcludiModifica();
  const int riga = JvSg->currentRow();
  const int colonna = JvSg->currentColumn();
  if (riga < 1 || colonna < 0) return;
  if (colonna == ColCodice || colonna == ColAnnotazione) {
    // The calculator opens empty; its result follows the text after a blank.
    const QString risultato = ApriCalcolatrice(QString(), true);
    if (!risultato.isEmpty() && ModificaConsentita())
      JvSg->ImpostaCella(colonna, riga, JvSg->Cella(colonna, riga) + QLatin1Char(' ') + risultato);
    return;
  }
  const QString risultato = ApriCalcolatrice(JvSg->Cella(colonna, riga), true);
  if (!risultato.isEmpty() && ModificaConsentita()) JvSg->ImpostaCella(colonna, riga, risultato);
}

// Keeps a running sum in Edit1, adding the row's income and subtracting its expenses: 100 in the
// box and a row with 30 in Uscite give 70. The box itself is the only store, so clearing it or
// typing in it changes the starting point.
void TFormpScheda::SommaRigaAttiva() {
  const int riga = JvSg->currentRow();
  if (riga < 1) return;
  // Blank cells count 0; a text that is no number is told.
  const auto valore = [](const QString& testo) {
    return TestoVuoto(testo) ? 0.0 : ConvertiRealeAvvisa(testo, CodFormatoImportiPn);
  };
  const double entrata = valore(JvSg->Cella(ColEntrate, riga));
  const double uscita = valore(JvSg->Cella(ColUscite, riga));
  const double somma = valore(Edit1->text());
  Edit1->setText(ImportoPn(somma + entrata - uscita, false));
}

// Looks at the remembered cell, which after a move is the one just left and not the active one. If
// its text no longer matches testoMemo_ it is validated, and then the active cell becomes the new
// reference. Calling it twice in a row does no harm, as the second call finds nothing changed. The
// bounds are checked because the grid may have fewer rows than when the cell was remembered.
void TFormpScheda::NotaCellaModificata() {
  const int riga = JvSg->currentRow();
  const int colonna = JvSg->currentColumn();
  if (rigaMemo_ >= 1 && rigaMemo_ < JvSg->rowCount() && colonnaMemo_ >= 0 &&
      JvSg->Cella(colonnaMemo_, rigaMemo_) != testoMemo_)
    ConvalidaCellaScheda(colonnaMemo_, rigaMemo_);
  rigaMemo_ = riga;
  colonnaMemo_ = colonna;
  // Read after the validation, so that when the active cell is the one just validated, its
  // corrected text becomes the reference and is not taken for a new edit.
  testoMemo_ = riga >= 0 && colonna >= 0 ? JvSg->Cella(colonna, riga) : QString();
}

// A number already present is kept; a row without code and annotation gets none, so blank rows use
// up no numbers.
void TFormpScheda::AssegnaNumeroProgressivo(int riga) {
  if (riga >= 1 && RigaDaSalvare(Riga(riga)) && TestoVuoto(JvSg->Cella(ColNumero, riga)))
    JvSg->ImpostaCella(ColNumero, riga, NumeroRegSeVuoto(QString(), true));
}

// Writes back the two amounts alone, leaving the other cells of the row untouched.
void TFormpScheda::SistemaImporti(int riga) {
  RigaScheda r = Riga(riga);
  SistemaColonneImporto(r);
  JvSg->ImpostaCella(ColEntrate, riga, r.Entrate);
  JvSg->ImpostaCella(ColUscite, riga, r.Uscite);
}

// Checks and completes a cell whose text has changed, then brings the rest of the row in line with
// it: the code is looked up, the date or the amount is put in its format, the row gets its number,
// and the amount goes to the column its code calls for. The order matters, since each of the later
// steps reads cells written by the earlier ones.
void TFormpScheda::ConvalidaCellaScheda(int colonna, int riga) {
  if (!ModificaConsentita() || riga < 1) return;
  CompletaCellaGrigliaJv(*JvSg, colonna, riga, 1);
  // An asterisk typed as the code opens the choice through the code groups. The cell is emptied
  // first, so the asterisk is gone even if no code is chosen.
  if (colonna == ColCodice && JvSg->Cella(ColCodice, riga).trimmed() == QStringLiteral("*")) {
    JvSg->ImpostaCella(ColCodice, riga, QString());
    ScegliCodiceRiga(true);
  }
  if (colonna == ColData) {
    bool errore = false;
    JvSg->ImpostaCella(ColData, riga,
                       ConvalidaGiornoScheda(JvSg->Cella(ColData, riga), SchedaUnicaOk, errore));
  }
  if (colonna == ColCodice) {
    QString testo = JvSg->Cella(ColCodice, riga);
    // A blank code repeats that of the row above. Row 1 is left out because only the heading
    // stands above it.
    if (TestoVuoto(testo) && riga > 1) testo = JvSg->Cella(ColCodice, riga - 1);
    const QString codice = CercaCodMov(testo);
    // A text that matches no code leaves the cell blank. Five characters is also the length
    // MovimentiDaRighe stores.
    JvSg->ImpostaCella(ColCodice, riga,
                       codice.isEmpty() ? QString() : NormalizzaCodMov(codice, true).left(5));
  }
  AssegnaNumeroProgressivo(riga);
  if (colonna == ColEntrate || colonna == ColUscite) {
    QString testo;
    RiformattaNumeroAvvisa(JvSg->Cella(colonna, riga), CodFormatoImportiPn, testo);
    JvSg->ImpostaCella(colonna, riga, testo);
  }
  // Follows the formatting above, so the text that changes column is already in its final form. It
  // runs for the code too: turning an income code into an expense one carries the amount from
  // Entrate to Uscite.
  if (colonna == ColCodice || colonna == ColEntrate || colonna == ColUscite) SistemaImporti(riga);
  Modificato = true;
}

// Puts a code in the active row, then completes the row and its amount columns. With cerca the
// code is looked up from the description among the income or the expense codes; without it codice
// is used as given and the description and entrata play no part. An empty result leaves the row
// alone.
void TFormpScheda::ImpostaCodiceRiga(const QString& codice, const QString& descrizione,
                                     bool entrata, bool cerca) {
  const QString scelto = cerca ? CercaCodMovDaDescr(descrizione, entrata) : codice;
  const int riga = JvSg->currentRow();
  if (TestoVuoto(scelto) || riga < 1 || !ModificaConsentita()) return;
  JvSg->ImpostaCella(ColCodice, riga, scelto);
  AggiornaRigaDaCodice(riga);
  SistemaImporti(riga);
  Modificato = true;
  JvSg->setFocus();
}

void TFormpScheda::ScegliCodiceRiga(bool gruppi) {
  const QString codice =
      gruppi ? ScegliCodMovGruppo(false, true, false) : ScegliCodMovTabella(false, true, false);
  if (codice.isEmpty()) {
    // No code was chosen, but the shared list is still read again so that it matches this card's
    // code file.
    CaricaCodiciMov(PercorsoCodiciMov(), true);
    return;
  }
  // Must precede ImpostaCodiceRiga: clearing the combos afterwards would lose the description that
  // AggiornaRigaDaCodice selects in them.
  RiempiCombiCodici();
  ImpostaCodiceRiga(codice, DescrCodMovScelto, CodMovEntrata(codice), false);
  const int riga = JvSg->currentRow();
  if (riga >= 1) JvSg->setCurrentCell(riga, ColAnnotazione);
}

// Moves to the next cell worth filling and skips the amount column that does not belong to the
// code. With an income code the path is date, code, annotation, Entrate, then the next row; with
// any other it is date, code, annotation, Uscite, then the next row. The number column is never
// entered, and on the last grid row the cursor stays in place.
void TFormpScheda::AvanzaCellaScheda() {
  const int riga = JvSg->currentRow();
  int c = JvSg->currentColumn();
  if (riga < 1) return;
  // Treating the code cell as if it were the annotation makes the step go straight to the amount.
  if (CheckBox8->isChecked() && c == ColCodice) c = ColAnnotazione;
  if (CodMovEntrata(JvSg->Cella(ColCodice, riga))) {
    if (c == ColEntrate) c = ColUscite;
  } else if (c == ColAnnotazione) {
    c = ColEntrate;
  }
  if (c < ColUscite) {
    JvSg->setCurrentCell(riga, c + 1);
  } else if (c == ColUscite && riga + 1 < JvSg->rowCount()) {
    JvSg->setCurrentCell(riga + 1, ColData);
    AggiornaRigaAttiva();
  }
}

// Offers the active row to the table of standard registrations as a text and writes the chosen one
// over it. Annotation, code and amounts are replaced even when the chosen registration leaves them
// blank; the date is replaced only when it has one.
void TFormpScheda::ApplicaRegistrazioneStandard() {
  const int riga = JvSg->currentRow();
  if (riga < 1 || !ModificaConsentita()) return;
  JvSg->ConcludiModifica();
  const RegistrazioneStandard attuale{
      JvSg->Cella(ColAnnotazione, riga), JvSg->Cella(ColData, riga),   JvSg->Cella(ColCodice, riga),
      JvSg->Cella(ColEntrate, riga),     JvSg->Cella(ColUscite, riga), QString()};
  const QString testo = TestoRegistrazione(attuale);
  const QString scelto =
      ApriTabellaRegistrazioni(QStringLiteral("Tabella relativa al conto: ") + DesContoAttivo,
                               NomeTabellaRegistrazioni(), testo);
  // The same text back means that nothing else was chosen, so the row is left as it is.
  if (scelto == testo) return;
  const RegistrazioneStandard r = RegistrazioneDaTesto(scelto);
  JvSg->ImpostaCella(ColAnnotazione, riga, r.Annotazione);
  if (!TestoVuoto(r.Data)) {
    bool errore = false;
    JvSg->ImpostaCella(ColData, riga, ConvalidaGiornoScheda(r.Data, SchedaUnicaOk, errore));
  }
  JvSg->ImpostaCella(ColCodice, riga, r.Codice);
  QString importo;
  RiformattaNumeroAvvisa(r.Entrate, CodFormatoImportiPn, importo);
  JvSg->ImpostaCella(ColEntrate, riga, importo);
  RiformattaNumeroAvvisa(r.Uscite, CodFormatoImportiPn, importo);
  JvSg->ImpostaCella(ColUscite, riga, importo);
  // Asked for with a blank text, so a number the row already had is not carried over, unlike in
  // AssegnaNumeroProgressivo.
  JvSg->ImpostaCella(ColNumero, riga, NumeroRegSeVuoto(QString(), true));
  // The cursor goes where something is still to be typed: to the next row when the registration
  // brought an amount, else to the annotation if that is blank, else to the amount column of the
  // code.
  if (!TestoVuoto(JvSg->Cella(ColEntrate, riga)) || !TestoVuoto(JvSg->Cella(ColUscite, riga))) {
    SistemaImporti(riga);
    if (riga + 1 < JvSg->rowCount()) JvSg->setCurrentCell(riga + 1, ColData);
  } else if (TestoVuoto(r.Annotazione)) {
    JvSg->setCurrentCell(riga, ColAnnotazione);
  } else {
    JvSg->setCurrentCell(riga, CodMovEntrata(r.Codice) ? ColEntrate : ColUscite);
  }
  AggiornaRigaAttiva();
  Modificato = true;
  NotaCellaModificata();
}

// Puts a copy of the active row below it, with a number of its own so that two entries do not
// share one. The last grid row cannot be duplicated, as there is no row under it.
void TFormpScheda::DuplicaRigaScheda() {
  const int riga = JvSg->currentRow();
  if (riga < 1 || riga + 1 >= JvSg->rowCount() || !ModificaConsentita()) return;
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    // Goes from the bottom up, so each row is copied down before it is overwritten. With row 3
    // active, the shift ends by moving row 4 to row 5, and row 4 is then free for the copy.
    for (int r = JvSg->rowCount() - 1; r > riga + 1; --r) ImpostaRiga(r, Riga(r - 1));
    RigaScheda copia = Riga(riga);
    copia.NumReg = NumeroRegSeVuoto(QString(), true);
    ImpostaRiga(riga + 1, copia);
  }
  Modificato = true;
  NotaCellaModificata();
}

// Empties the row without pulling up the ones below. The gap is harmless to the file, because
// MovimentiDaRighe skips rows without code and annotation.
void TFormpScheda::CancellaRigaScheda() {
  const int riga = JvSg->currentRow();
  if (riga < 1 || !ModificaConsentita()) return;
  ImpostaRiga(riga, RigaScheda{});
  Modificato = true;
  AggiornaRigaAttiva();
  NotaCellaModificata();
}

void TFormpScheda::CancellaTutteLeRighe() {
  // The question is the last condition, so it is not asked when the command is not allowed anyway.
  if (!ModificaConsentita() || !CancellaTutte->isEnabled() ||
      !Conferma(QStringLiteral("Confermi la cancellazione di tutte le righe?")))
    return;
  const int n = NumeroRigheScheda();
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    for (int r = 1; r <= n; ++r) ImpostaRiga(r, RigaScheda{});
  }
  // The emptied card must reach the file at the next save, so the change is noted.
  Modificato = true;
  NotaCellaModificata();
}

// Moves a block of rows up or down by working on a list of the whole grid. It is refused when
// there are protected rows, even with a free row active, because the move could change their
// positions.
void TFormpScheda::SpostaBloccoRighe(bool giu) {
  const int riga = JvSg->currentRow();
  if (riga < 1 || !ModificaConsentita() || (RigheProtette && RigheLette > 0)) return;
  QList<RigaScheda> righe;
  for (int r = 1; r < JvSg->rowCount(); ++r) righe.append(Riga(r));
  // The qo:: is needed to reach the function of the same name, which the method hides. List
  // positions count from 0 and grid rows from 1, hence the 1 taken off here and added back below.
  const int nuova = qo::SpostaBloccoRighe(righe, riga - 1, SpinEdit_NumR->value(), giu);
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    for (int r = 1; r < JvSg->rowCount(); ++r) ImpostaRiga(r, righe.at(r - 1));
  }
  JvSg->setCurrentCell(nuova + 1, std::max(JvSg->currentColumn(), 0));
  JvXPButton_su->setEnabled(nuova + 1 > 1);
  JvXPButton_giu->setEnabled(nuova + 1 < JvSg->rowCount() - 1);
  Modificato = true;
  NotaCellaModificata();
}

// Converts the amounts of the filled rows and shows the totals again. The balance kept in
// Conversioni is what BitBtn1Click uses to ask before saving. A wrong amount is reported only
// after the grid and the totals have been refreshed.
void TFormpScheda::ConvertiImportiScheda(bool euro) {
  Conversioni += euro ? 1 : -1;
  QList<RigaScheda> righe = Righe();
  bool errato = false;
  qo::ConvertiImportiScheda(righe, euro, EntratePrecedenti, UscitePrecedenti, errato);
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    for (qsizetype i = 0; i < righe.size(); ++i) ImpostaRiga(int(i) + 1, righe.at(i));
  }
  CalcolaTotali(NumeroRigheScheda());
  SegnalaDatiErrati(errato, QString());
  NotaCellaModificata();
}

// Clearing leaves both combos without a selection; the description of the active row's code shows
// again after AggiornaRigaDaCodice.
void TFormpScheda::RiempiCombiCodici() {
  ComboBox1->clear();
  ComboBox2->clear();
  CaricaCodiciMov(PercorsoCodiciMov(), true);
  for (const RecCodMov& c : std::as_const(ListaCodiciMov))
    (CodMovEntrata(c.Codice) ? ComboBox2 : ComboBox1)->addItem(c.Descrizione);
}

// Appends to the annotation the description shown in the combo on the side of the row's code, not
// one looked up from the code itself. The three blanks that separate them are trimmed away when
// the annotation was empty.
void TFormpScheda::RiportaDescrizione() {
  const int riga = JvSg->currentRow();
  if (riga < 1 || !ModificaConsentita()) return;
  const QString descrizione =
      (CodMovEntrata(JvSg->Cella(ColCodice, riga)) ? ComboBox2 : ComboBox1)->currentText();
  JvSg->ImpostaCella(ColAnnotazione, riga,
                     (JvSg->Cella(ColAnnotazione, riga) + QStringLiteral("   ") +
                      TogliParentesiQuadre(descrizione))
                         .trimmed());
  Modificato = true;
  NotaCellaModificata();
}

// Removes the minus signs from the active row down to the last filled one: -50 becomes 50, while
// 50 stays 50. Rows above the active one are not touched.
void TFormpScheda::InvertiImportiNegativi() {
  const int riga = JvSg->currentRow();
  if (riga < 1 || !ModificaConsentita()) return;
  const int n = NumeroRigheScheda();
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    for (int r = riga; r <= n; ++r)
      for (int c : {ColEntrate, ColUscite})
        JvSg->ImpostaCella(c, r, QString(JvSg->Cella(c, r)).remove(QLatin1Char('-')));
  }
  Modificato = true;
  NotaCellaModificata();
}

// Adds the prefix and a blank in front of the annotation, or takes the prefix away when the
// annotation begins with exactly that text. "->" turns "Affitto" into "-> Affitto" and back again;
// on an annotation that begins otherwise, removal changes nothing.
void TFormpScheda::InserisciPrefisso(bool inserisci) {
  const int riga = JvSg->currentRow();
  const QString prefisso = ComboBox_Pref->currentText();
  if (riga < 1 || prefisso.isEmpty() || !ModificaConsentita()) return;
  const QString annotazione = JvSg->Cella(ColAnnotazione, riga);
  if (inserisci)
    JvSg->ImpostaCella(ColAnnotazione, riga, prefisso + QLatin1Char(' ') + annotazione);
  else if (annotazione.startsWith(prefisso))
    JvSg->ImpostaCella(ColAnnotazione, riga, annotazione.mid(prefisso.size()).trimmed());
  NotaCellaModificata();
}

bool VisualizzaSchedaMensile() {
  // Opening another card can change the active account, so the present one is saved here and put
  // back after the loop, however the loop ends.
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  bool salvato = false;
  bool riapri = false;
  do {
    riapri = false;
    if (!AccessoContoPrimaNota(13, true, true,
                               QStringLiteral("P") + CodMovUltime3(NumContoAttivo))) {
      salvato = false;
      break;
    }
    // A month outside 1 to 12, such as 0, falls back to the working month. SalvaRigheScheda uses
    // the month minus 1 as an index, so it must be in range.
    const int mese = MeseContoAttivo >= 1 && MeseContoAttivo <= 12 ? MeseContoAttivo : MeseLavoro;
    const int anno = AnnoContoAttivo > 0 ? AnnoContoAttivo : AnnoLavoro;
    const QString percorso = PercorsoSchedaConto(mese, anno);
    // Without the lock the window is not opened. The result then stays that of the card closed
    // before, or false when this is the first.
    if (!BloccaArchivio(percorso, EtichettaBloccoPrimaNota)) break;
    {
      // The inner block destroys the window before the file is unlocked, so the lock covers the
      // window's whole life, its saves included.
      TFormpScheda finestra(nullptr, mese, anno);
      platform::MostraModale(finestra);
      salvato = finestra.Salvato;
      riapri = finestra.Riapri;
    }
    SbloccaArchivio(percorso);
    // The list of codes belongs to the account just shown; the next window loads its own.
    SvuotaCodiciMov();
  } while (riapri);
  RipristinaContoAttivo(conto);
  return salvato;
}

}  // namespace qo
