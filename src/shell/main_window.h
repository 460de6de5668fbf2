#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;

namespace qo {

// The main window's caption as the form gives it.
inline const QString CaptionForm1 = QStringLiteral("Dodadaze Ravero Vivovadorezod");

class TGradiente;
class THeaderControl;

// The program's main window: work areas, menus, tool bars and status bar, and the
// start-up, shut-down and timed jobs of the program.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // --- Layout, menus and status bar (main_window.cpp, main_window_layout.cpp,
  // menu_visibility.cpp) ---

  // Header panel: Panel2 holds Panel1, which holds the gradient background, the
  // start-page picture, the small logo, the exit button and the two status labels.
  QWidget* Panel2 = nullptr;
  QWidget* Panel1 = nullptr;
  TGradiente* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* ImageLogo = nullptr;     // the small logo beside Image1
  QPushButton* BitBtn1 = nullptr;  // "F i n e"
  QLabel* Label_Oggi = nullptr;
  QLabel* Label_Off_Line = nullptr;
  TGradiente* Splitter1 = nullptr;  // the band between the pages and the header panel
  QFrame* Bevel1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* PannelloStato[4] = {};  // the four panels of StatusBar1

  // Work areas: one tab per area (its Tag is the area number, 0 for TabSheet_App).
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheet3_Acq = nullptr;
  QWidget* TabSheet4 = nullptr;
  QWidget* TabSheet5 = nullptr;
  QWidget* TabSheet6 = nullptr;
  QWidget* TabSheet7 = nullptr;
  QWidget* TabSheet8 = nullptr;
  QWidget* TabSheet_App = nullptr;
  // Tool bars of the tabs, in the order of the tabs above.
  QWidget* ToolBar5 = nullptr;
  QWidget* ToolBar6_Vend = nullptr;
  QWidget* ToolBar4_Acqu = nullptr;
  QWidget* ToolBar3 = nullptr;
  QWidget* ToolBar2 = nullptr;
  QWidget* ToolBar1 = nullptr;
  QWidget* ToolBar7 = nullptr;
  QWidget* ToolBar8 = nullptr;
  QWidget* ToolBar9 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // "Conto Attivo" on the P.nota tool bar
  // Header controls above the tool bars.
  THeaderControl* HeaderControl2_Anag = nullptr;
  THeaderControl* HeaderControl1_Vend = nullptr;
  THeaderControl* HeaderControl3_Acqu = nullptr;
  THeaderControl* HeaderControl4_Estc = nullptr;
  THeaderControl* HeaderControl1_Mag = nullptr;
  THeaderControl* HeaderControl2_Pnot = nullptr;
  THeaderControl* HeaderControl3_Scad = nullptr;
  THeaderControl* HeaderControl4_Anls = nullptr;
  THeaderControl* HeaderControl_App = nullptr;  // the bookings, under "Appuntamenti"

  // Main menu top-level items (the QMenu of each; menuAction() is the title).
  QMenu* Anagrafica_1 = nullptr;
  QMenu* Vendite_2 = nullptr;
  QMenu* Acquisti_3 = nullptr;
  QMenu* ecClienti_4 = nullptr;
  QMenu* Magazzino_5 = nullptr;
  QMenu* Pnota_6 = nullptr;
  QMenu* Scadenze_7 = nullptr;
  QMenu* Analisi_8 = nullptr;
  QMenu* Archivi_9 = nullptr;
  QMenu* abelle_10 = nullptr;
  QMenu* Utilit_11 = nullptr;
  QMenu* Help_12 = nullptr;
  QMenu* eleassistenza_14 = nullptr;
  QMenu* Appuntamenti1 = nullptr;
  QMenu* Donazione1 = nullptr;
  // Drop-down menus of tool buttons and the choice popups of the Documenti and Acquisti
  // tabs.
  QMenu* PopupMenu_FattPA = nullptr;
  QMenu* PopupMenu_FeAcqu = nullptr;
  QMenu* PopupMenu1_PNota = nullptr;
  QMenu* PopupMenu_vend = nullptr;
  QMenu* PopupMenu_acqu = nullptr;

  // Any menu item (main menu, submenu or popup) by its name; nullptr when there is none.
  QAction* Voce(const QString& nome) const;
  // The menu item exists and is hidden.
  bool VoceNascosta(const QString& nome) const;
  // The account chosen in ComboBox1 ("Conto Attivo"); empty while there is no combo.
  QString ContoScelto() const;
  // Any tool button by its name; nullptr when there is none.
  QToolButton* Pulsante(const QString& nome) const;
  // Runs the command of a menu item or tool button as a click on it would.
  void EseguiComando(const QString& nome);
  // A command the person gave is running (commands never overlap).
  bool ComandoInCorso = false;
  // A command the person gave (a click, a key, a double click): as EseguiComando, and when
  // its work reached a routine that is not built yet, one information message says so.
  void ComandoDellaPersona(const QString& nome);
  // The caption that names a command to the person: a tool button's hint (or its text), a
  // menu item's text with its submenu's; without "&" and outer blanks.
  QString CaptionComando(const QString& nome) const;

  // Remembered by the header picture routines: the kind of picture shown (0 none) and
  // the height of Image1 when it was loaded.
  int TipoImmagineTitolo = 0;
  int AltezzaImmagineTitolo = 0;
  // Purchase mode of "Aggiorna Dati ..." (1, or 2 when the suppliers carry categories).
  int ModoAggiornaDatiAcquisti = 1;
  // Category mode (1 customers only, 2 customers and suppliers share them).
  int ModoCategorie = 1;
  // Load counter of the category tables seen by the last ImpostaCaptionCodici.
  int ContatoreCategorieVisto = -1;

  // Handlers of the window's own controls.
  void StatusBar1DblClick();
  void BitBtn1Click();
  void Vendita1vClick();
  void FormResize();

  // --- Start, first showing, shut-down and timers (program_entry.cpp,
  // first_showing.cpp, shutdown.cpp, timed_jobs.cpp) ---
  QTimer* Timer1 = nullptr;      // daily backup
  QTimer* Timer_Ecom = nullptr;  // web-shop schedule
  // The first showing has run (it runs once per process).
  bool PrimaMostraEseguita = false;
  // Closing the window ends the program's message loop (set by the program's entry).
  bool TerminaProgrammaAllaChiusura = false;
  // The close-down has run (a later close request only closes the window).
  bool ChiusuraEseguita = false;

  void FormCreate();
  void FormShow();
  void FormActivate();
  void FormMouseActivate();
  // Clearing puoChiudere refuses the close.
  void FormCloseQuery(bool& puoChiudere);
  void FormClose();
  void EscisenzaBackup1Click();
  void Timer1Timer();
  void Timer_EcomTimer();
  // Closes the window once the running handler has returned (a close asked from inside
  // the first showing or a start-time job).
  void ChiudiFinestraPrincipale();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void CreaPannelloTitolo();
  void CreaPagine();
  void CreaMenu();
};

// The one main window while it exists (set by its constructor, cleared by its
// destructor); the routines below act on it and do nothing without it.
extern TForm1* Form1;
// Puts Form1 (the window itself is its owner's) back to its start value (AzzeraStatoShell calls
// it); a global added to this file gets its start value there too.
void AzzeraStatoFinestraPrincipale();

}  // namespace qo
