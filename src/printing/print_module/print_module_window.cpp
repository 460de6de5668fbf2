/*
 * Lets the user fill in, design, preview and print a module: a form of up to 250 rows whose
 * templates are expanded with the fields of a registry element. A chosen place in the list gives a
 * module name; reading it fills the controls and the "Dati" grid, and from these the printed
 * values in the "Stampa" grid are worked out. Typed changes stay in the grids and controls until
 * MemorizzaModulo moves them into the global DatiModulo, so printing and drawing call it first.
 * The flag riempimento_ silences handlers while code fills the controls, and ModuloSalvabile
 * decides whether storing also writes the file.
 */
#include "printing/print_module/print_module_window.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/long_description.h"
#include "foundation/windows/dialogs/long_description_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_dialog_options.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/dialogs/choice_dialogs.h"
#include "printing/layout/layout_measures.h"
#include "printing/preview/page_preview_window.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPixmap>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace qo {

using platform::CreaControllo;

// The chosen place outlives the window, so the next opening starts from the same module.
int PostoModuloScelto = 0;
// The copied row is kept outside the window, so a row copied from one module can be pasted into
// another, even after closing and reopening.
QString AppuntiRigaModulo;
// The last drawing, shared by the "Visualizza" page and the print preview; DisegnaVisualizza
// replaces it.
QImage BitmapModulo;

// Brings the state that outlives the window back to its starting values: first place, no copied
// row, no drawing.
void AzzeraStatoFinestraModulo() {
  PostoModuloScelto = 0;
  AppuntiRigaModulo.clear();
  BitmapModulo = QImage();
}

namespace {

// An integer cell: empty for 0; a text that is not a number sets errore and gives 0.
int PmwIntero(const QString& testo, bool& errore) {
  // The flag errore is set here but never cleared, so a caller can pass one flag through many
  // cells and test it once at the end. TestoNumeroErrato then holds the last bad text met.
  const QString t = testo.trimmed();
  if (t.isEmpty()) return 0;
  double v = 0;
  // The limit of 2e9 keeps the rounded value inside a 32-bit int; a larger number counts as an
  // error and is not cut.
  if (!ConvertiNumero(t, v, 1) || !std::isfinite(v) || std::fabs(v) > 2e9) {
    errore = true;
    TestoNumeroErrato = t;
    return 0;
  }
  // Rounds to the nearest integer with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(std::lround(v));
}

// The counterpart of PmwIntero for measures: same treatment of empty and bad text, but no rounding
// and no limit on size beyond being finite.
double PmwDecimale(const QString& testo, bool& errore) {
  const QString t = testo.trimmed();
  if (t.isEmpty()) return 0;
  double v = 0;
  if (!ConvertiNumero(t, v, 11) || !std::isfinite(v)) {
    errore = true;
    TestoNumeroErrato = t;
    return 0;
  }
  return v;
}

// The X and Y columns of the three occurrences. They lie seven apart because each occurrence takes
// seven columns: 4 and 5, then 11 and 12, then 18 and 19.
bool PmwColonnaXY(int c) {
  return c == 4 || c == 5 || c == 11 || c == 12 || c == 18 || c == 19;
}

// The occurrence (0..2) the font command works on for the current column.
int PmwOccorrenzaCarattere(int c) {
  // Columns 13 to 16 are the font, style, size and colour of the second occurrence, 20 to 23 those
  // of the third. Any other column, even 10 to 12, falls back to the first.
  if (c >= 13 && c <= 16) return 1;
  if (c >= 20 && c <= 23) return 2;
  return 0;
}

// The layout-code column the alignment command works on for the current column.
int PmwColonnaAllineamento(int c) {
  // Here the whole block of an occurrence counts, not just its font columns: from column 12, the
  // second Y, the command works on "Tp-2". A column outside the second and third blocks that is
  // not their own code column leads to "Tp-1".
  if (c >= 10 && c <= 16) return ColonnaTipoModulo(1);
  if (c >= 17 && c <= 23) return ColonnaTipoModulo(2);
  if (c == ColonnaTipoModulo(1) || c == ColonnaTipoModulo(2)) return c;
  return ColonnaTipoModulo(0);
}

// The position in the list is the column number: three fixed titles, then 3 x 7 for the
// occurrences (columns 3 to 23), then the three codes, 27 in all. "X-2" therefore lands at 3 + 7 +
// 1 = 11. The fixed column numbers elsewhere in the code rely on this order.
QStringList PmwTitoliDati() {
  QStringList t{QStringLiteral("N."), QStringLiteral("Costante"), QStringLiteral("Valore")};
  for (int k = 1; k <= 3; ++k)
    for (const char* n : {"Lung-", "X-", "Y-", "Carattere-", "St-", "Dim-", "Col-"})
      t << QLatin1String(n) + QString::number(k);
  t << QStringLiteral("Tp-1") << QStringLiteral("Tp-2") << QStringLiteral("Tp-3");
  return t;
}

// The spin box holds its value inside this range, so a module value beyond it is shown, and later
// stored, as the nearest limit.
QSpinBox* PmwCasella(QWidget* genitore, const char* nome) {
  return platform::CreaCasellaNumero(genitore, nome, -99999, 99999);
}

}  // namespace

// Builds the pages and the button panel, connects them, and loads the first module at the very
// end. With stampa false the window serves to edit modules and the print commands are hidden.
TFormStModu::TFormStModu(RecArchivio* archivio, bool stampa, QWidget* genitore)
    : FinestraModale(genitore, "FormStModu", QStringLiteral("Stampa Modulo")),
      archivio_(archivio),
      stampa_(stampa),
      stampante_(QPrinter::HighResolution) {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheetStampa = CreaControllo<QWidget>(PageControl1, "TabSheetStampa");
  TabSheetDati = CreaControllo<QWidget>(PageControl1, "TabSheetDati");
  TabSheetDimensioni = CreaControllo<QWidget>(PageControl1, "TabSheetDimensioni");
  TabSheetVisualizza = CreaControllo<QWidget>(PageControl1, "TabSheetVisualizza");
  PageControl1->addTab(TabSheetStampa, QStringLiteral("Stampa"));
  PageControl1->addTab(TabSheetDati, QStringLiteral("Dati"));
  PageControl1->addTab(TabSheetDimensioni, QStringLiteral("Dimensioni"));
  PageControl1->addTab(TabSheetVisualizza, QStringLiteral("Visualizza"));
  // The pages are built before the signals are connected and before any resize, because
  // AdattaColonne, run on each resize, reads the viewports of both grids.
  CostruisciPaginaStampa();
  CostruisciPaginaDati();
  CostruisciPaginaDimensioni();
  CostruisciPaginaVisualizza();

  QWidget* pannello = CreaControllo<QWidget>(this, "Panel1");
  BitBtnChiudi = CreaControllo<QPushButton>(pannello, "BitBtnChiudi", QStringLiteral("Chiudi"));
  BitBtnStampa = CreaControllo<QPushButton>(pannello, "BitBtnStampa", QStringLiteral("Stampa"));
  BitBtnStampa->setToolTip(QStringLiteral("Stampa modulo"));
  BitBtnAnteprima =
      CreaControllo<QPushButton>(pannello, "BitBtnAnteprima", QStringLiteral("Anteprima"));
  BitBtnAnteprima->setToolTip(QStringLiteral("Anteprima di stampa"));
  BitBtnSetup = CreaControllo<QPushButton>(pannello, "BitBtnSetup", QStringLiteral("Setup"));
  BitBtnSetup->setToolTip(QStringLiteral("Consente la scelta della stampante"));
  BitBtnSalva = CreaControllo<QPushButton>(pannello, "BitBtnSalva", QStringLiteral("Salva"));
  BitBtnSalva->setToolTip(QStringLiteral("Salva i dati del modulo"));
  BitBtnImporta = CreaControllo<QPushButton>(pannello, "BitBtnImporta", QStringLiteral("Importa "));
  BitBtnImporta->setToolTip(QStringLiteral("Importa da altro modulo"));
  BitBtnAggiorna =
      CreaControllo<QPushButton>(pannello, "BitBtnAggiorna", QStringLiteral("Aggiorna"));
  BitBtnLunga = CreaControllo<QPushButton>(pannello, "BitBtnLunga", QStringLiteral("Lunga"));
  BitBtnHelp = CreaControllo<QPushButton>(pannello, "BitBtnHelp", QStringLiteral("Help"));
  pannello->setLayout(platform::LayoutRiga({BitBtnHelp, BitBtnImporta, BitBtnLunga, BitBtnAggiorna,
                                            platform::Elastico{}, BitBtnSetup, BitBtnAnteprima,
                                            BitBtnStampa, BitBtnSalva, BitBtnChiudi}));
  platform::LayoutFinestra(this, {PageControl1, pannello});
  ImpostaPannello(pannello);

  connect(BitBtnChiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtnStampa, &QPushButton::clicked, this, &TFormStModu::BitBtnStampaClick);
  connect(BitBtnAnteprima, &QPushButton::clicked, this, &TFormStModu::BitBtnAnteprimaClick);
  connect(BitBtnSetup, &QPushButton::clicked, this, &TFormStModu::BitBtnSetupClick);
  connect(BitBtnSalva, &QPushButton::clicked, this, &TFormStModu::BitBtnSalvaClick);
  connect(BitBtnImporta, &QPushButton::clicked, this, &TFormStModu::BitBtnImportaClick);
  connect(BitBtnAggiorna, &QPushButton::clicked, this, &TFormStModu::BitBtnAggiornaClick);
  connect(BitBtnLunga, &QPushButton::clicked, this, &TFormStModu::BitBtnLungaClick);
  connect(BitBtnHelp, &QPushButton::clicked, this, &TFormStModu::BitBtnHelpClick);
  // Prepara also changes page from code; the guard keeps that from counting as the user opening a
  // page, which could make the module savable.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    if (!riempimento_) PageControl1Change();
  });

  MantieniGeometria();
  resize(1040, 660);
  // Must come last: loading a module goes through controls of all the pages and through the
  // panel's buttons.
  Prepara();
}

void TFormStModu::CostruisciPaginaStampa() {
  StringGridStampa =
      new platform::Griglia(TabSheetStampa, "StringGridStampa", 3, RigheModuloStampa + 1, 1, 2);
  StringGridStampa->ImpostaModifica(true);
  StringGridStampa->ImpostaCella(0, 0, QStringLiteral("N."));
  StringGridStampa->ImpostaCella(1, 0, QStringLiteral("Costante"));
  StringGridStampa->ImpostaCella(2, 0, QStringLiteral("Valore"));
  // Row 0 holds the titles, so grid row r is module row r and no index needs shifting between the
  // grid and the module's arrays.
  for (int r = 1; r <= RigheModuloStampa; ++r)
    StringGridStampa->ImpostaCella(0, r, QString::number(r));
  ImpostaAspettoGriglia(*StringGridStampa);

  auto* gruppo =
      CreaControllo<QGroupBox>(TabSheetStampa, "GroupBoxModulo", QStringLiteral(" Modulo "));
  ListBoxModuli = CreaControllo<QListWidget>(gruppo, "ListBoxModuli");
  ButtonSfoglia =
      CreaControllo<QPushButton>(gruppo, "ButtonSfoglia", QStringLiteral("Sfoglia ..."));
  platform::LayoutFinestra(gruppo, {ListBoxModuli, ButtonSfoglia});
  gruppo->setMinimumWidth(200);
  gruppo->setMaximumWidth(240);

  auto* labelImporto =
      CreaControllo<QLabel>(TabSheetStampa, "LabelImporto", QStringLiteral("Importo"));
  EditImporto = CreaControllo<QLineEdit>(TabSheetStampa, "EditImporto");
  auto* labelCopie = CreaControllo<QLabel>(TabSheetStampa, "LabelCopie", QStringLiteral("Copie"));
  SpinEditCopie = platform::CreaCasellaNumero(TabSheetStampa, "SpinEditCopie", 1, 999, 1);
  platform::LayoutFinestra(
      TabSheetStampa, {platform::LayoutRiga({StringGridStampa, platform::LayoutColonna({gruppo})}),
                       platform::LayoutRiga({labelImporto, EditImporto, platform::Spazio{20},
                                             labelCopie, SpinEditCopie, platform::Elastico{}})});

  // The signal also comes when Prepara selects the place from code; without the guard the module
  // would be loaded while the list is still being set up.
  connect(ListBoxModuli, &QListWidget::currentRowChanged, this, [this] {
    if (!riempimento_) ListBoxModuliClick();
  });
  connect(ButtonSfoglia, &QPushButton::clicked, this, &TFormStModu::ButtonSfogliaClick);
  // The signal comes on Enter or when the box loses focus, so the amount is worked out once per
  // entry and not at each key.
  connect(EditImporto, &QLineEdit::editingFinished, this, [this] {
    if (!riempimento_) CalcolaImporto();
  });
  // After a click in this grid the font and alignment commands still open their dialogs but write
  // nothing, until a cell of the "Dati" grid is clicked again.
  connect(StringGridStampa, &platform::Griglia::cellClicked, this,
          [this] { datiCliccata_ = false; });
  connect(StringGridStampa, &platform::Griglia::cellDoubleClicked, this, [this](int riga, int) {
    datiCliccata_ = false;
    // A double click on the title row is ignored, since row 0 has no value to edit.
    if (riga > 0) BitBtnLungaClick();
  });
}

// Builds the grid where the templates, positions, fonts and alignment codes are edited, with the
// commands that act on its rows and cells.
void TFormStModu::CostruisciPaginaDati() {
  StringGridDati = new platform::Griglia(TabSheetDati, "StringGridDati", ColonneDatiModulo,
                                         RigheModuloStampa + 1, 1, 1);
  StringGridDati->ImpostaModifica(true);
  const QStringList titoli = PmwTitoliDati();
  // One title is read for each column, so PmwTitoliDati has to return at least ColonneDatiModulo
  // entries.
  for (int c = 0; c < ColonneDatiModulo; ++c) StringGridDati->ImpostaCella(c, 0, titoli[c]);
  for (int r = 1; r <= RigheModuloStampa; ++r)
    StringGridDati->ImpostaCella(0, r, QString::number(r));
  ImpostaAspettoGriglia(*StringGridDati);

  ButtonAllineamento = CreaControllo<QPushButton>(TabSheetDati, "ButtonAllineamento",
                                                  QStringLiteral("Allineamento"));
  ButtonCarattere =
      CreaControllo<QPushButton>(TabSheetDati, "ButtonCarattere", QStringLiteral("Carattere"));
  ButtonCancellaRiga = CreaControllo<QPushButton>(TabSheetDati, "ButtonCancellaRiga",
                                                  QStringLiteral("Cancella riga"));
  ButtonDuplicaRiga =
      CreaControllo<QPushButton>(TabSheetDati, "ButtonDuplicaRiga", QStringLiteral("Duplica riga"));
  ButtonCopiaRiga =
      CreaControllo<QPushButton>(TabSheetDati, "ButtonCopiaRiga", QStringLiteral("Copia riga"));
  ButtonIncollaRiga =
      CreaControllo<QPushButton>(TabSheetDati, "ButtonIncollaRiga", QStringLiteral("Incolla riga"));
  ButtonRiportaCampo = CreaControllo<QPushButton>(TabSheetDati, "ButtonRiportaCampo",
                                                  QStringLiteral("Riporta Campo"));
  ComboBoxCampi = CreaControllo<QComboBox>(TabSheetDati, "ComboBoxCampi");
  ComboBoxCampi->setMinimumContentsLength(16);
  ButtonSpostaDato =
      CreaControllo<QPushButton>(TabSheetDati, "ButtonSpostaDato", QStringLiteral("Sposta dato"));
  auto* labelMm = CreaControllo<QLabel>(TabSheetDati, "LabelSpostaMm", QStringLiteral("+/- mm"));
  EditSpostaMm = CreaControllo<QLineEdit>(TabSheetDati, "EditSpostaMm");
  EditSpostaMm->setMaximumWidth(70);
  RadioButtonSoloRiga = CreaControllo<QRadioButton>(TabSheetDati, "RadioButtonSoloRiga",
                                                    QStringLiteral("Solo riga attiva"));
  RadioButtonTutteRighe = CreaControllo<QRadioButton>(TabSheetDati, "RadioButtonTutteRighe",
                                                      QStringLiteral("Tutte le righe"));
  RadioButtonSoloRiga->setChecked(true);
  platform::LayoutFinestra(
      TabSheetDati,
      {StringGridDati,
       platform::LayoutRiga({ButtonCancellaRiga, ButtonDuplicaRiga, ButtonCopiaRiga,
                             ButtonIncollaRiga, ButtonCarattere, ButtonAllineamento,
                             platform::Elastico{}}),
       platform::LayoutRiga({ButtonRiportaCampo, ComboBoxCampi, platform::Spazio{20},
                             ButtonSpostaDato, labelMm, EditSpostaMm, RadioButtonSoloRiga,
                             RadioButtonTutteRighe, platform::Elastico{}})});

  // Leaving a cell by Enter or Tab completes and normalises it. The open edit is ended first,
  // because the later steps read the text from the cell. The handler returns false on every path,
  // for these keys as for the others.
  StringGridDati->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter && tasto != Qt::Key_Tab) return false;
    StringGridDati->ConcludiModifica();
    CompletaCellaGriglia(*StringGridDati, 1);
    NormalizzaCellaDati(StringGridDati->currentRow(), StringGridDati->currentColumn());
    return false;
  };
  // Moves by keyboard arrive here too and update the column, but not rigaCliccata_: the row
  // commands go on working on the row last clicked.
  connect(StringGridDati, &platform::Griglia::currentCellChanged, this,
          [this](int, int colonna, int, int) {
            colonnaCorrente_ = colonna;
            AggiornaPulsantiDati();
          });
  connect(StringGridDati, &platform::Griglia::cellClicked, this,
          [this](int riga, int colonna) { ImpostaCellaDati(riga, colonna); });
  connect(StringGridDati, &platform::Griglia::cellDoubleClicked, this,
          [this](int riga, int colonna) {
            // The clicked row and column are recorded before the dialog opens, because both
            // commands take their target from them.
            ImpostaCellaDati(riga, colonna);
            if ((colonna >= 6 && colonna <= 9) || (colonna >= 13 && colonna <= 16) ||
                (colonna >= 20 && colonna <= 23))
              ButtonCarattereClick();
            else if (colonna >= ColonnaTipoModulo(0))
              ButtonAllineamentoClick();
          });
  connect(ButtonAllineamento, &QPushButton::clicked, this, &TFormStModu::ButtonAllineamentoClick);
  connect(ButtonCarattere, &QPushButton::clicked, this, &TFormStModu::ButtonCarattereClick);
  connect(ButtonCancellaRiga, &QPushButton::clicked, this, &TFormStModu::ButtonCancellaRigaClick);
  connect(ButtonDuplicaRiga, &QPushButton::clicked, this, &TFormStModu::ButtonDuplicaRigaClick);
  connect(ButtonCopiaRiga, &QPushButton::clicked, this, &TFormStModu::ButtonCopiaRigaClick);
  connect(ButtonIncollaRiga, &QPushButton::clicked, this, &TFormStModu::ButtonIncollaRigaClick);
  connect(ButtonRiportaCampo, &QPushButton::clicked, this, &TFormStModu::ButtonRiportaCampoClick);
  connect(ButtonSpostaDato, &QPushButton::clicked, this, &TFormStModu::ButtonSpostaDatoClick);
}

// Builds the page with the page measures, the treatment of decimals and the background picture,
// all of which end up in DatiModulo.
void TFormStModu::CostruisciPaginaDimensioni() {
  QWidget* p = TabSheetDimensioni;
  SpinEditAltezza = PmwCasella(p, "SpinEditAltezza");
  SpinEditLarghezza = PmwCasella(p, "SpinEditLarghezza");
  SpinEditSpazioIniziale = PmwCasella(p, "SpinEditSpazioIniziale");
  SpinEditSpazioSinistra = PmwCasella(p, "SpinEditSpazioSinistra");
  // The position of a choice is the number stored in TrattamentoDecimali, from 0 for "uno/10" to 3
  // for "uno,dieci" written with a slash. Changing the order of the captions would change the
  // meaning of modules already stored.
  RadioGroupDecimali =
      new platform::GruppoRadio(p, "RadioGroupDecimali", QStringLiteral("Trattamento decimali"),
                                {QStringLiteral("uno/10"), QStringLiteral("uno,dieci"),
                                 QStringLiteral("uno,10"), QStringLiteral("uno/dieci")},
                                4);
  CheckBoxTogliVirgola = CreaControllo<QCheckBox>(
      p, "CheckBoxTogliVirgola", QStringLiteral("Togliere la virgola dai decimali"));
  CheckBoxImmagine = CreaControllo<QCheckBox>(p, "CheckBoxImmagine",
                                              QStringLiteral("Inserire immagine di sfondo"));
  EditImmagine = CreaControllo<QLineEdit>(p, "EditImmagine");
  ButtonSfogliaImmagine =
      CreaControllo<QPushButton>(p, "ButtonSfogliaImmagine", QStringLiteral("Sfoglia ..."));
  LabelDaX = CreaControllo<QLabel>(p, "LabelDaX", QStringLiteral("da X"));
  LabelAX = CreaControllo<QLabel>(p, "LabelAX", QStringLiteral("a X"));
  LabelDaY = CreaControllo<QLabel>(p, "LabelDaY", QStringLiteral("da Y"));
  LabelAY = CreaControllo<QLabel>(p, "LabelAY", QStringLiteral("a Y"));
  SpinEditDaX = PmwCasella(p, "SpinEditDaX");
  SpinEditAX = PmwCasella(p, "SpinEditAX");
  SpinEditDaY = PmwCasella(p, "SpinEditDaY");
  SpinEditAY = PmwCasella(p, "SpinEditAY");
  CheckBoxNonStampare =
      CreaControllo<QCheckBox>(p, "CheckBoxNonStampare", QStringLiteral("Non stampare immagine "));
  CheckBoxDimensioni = CreaControllo<QCheckBox>(
      p, "CheckBoxDimensioni",
      QStringLiteral("Stampare dimensioni dati (utile solo nella fase di creazione del modulo)"));
  auto etichetta = [p](const char* nome, const char* testo) {
    return CreaControllo<QLabel>(p, nome, QString::fromUtf8(testo));
  };
  platform::LayoutFinestra(
      p, {platform::LayoutModulo(
              {{etichetta("LabelAltezza", "Altezza utile pagina"), SpinEditAltezza},
               {etichetta("LabelLarghezza", "Larghezza utile pagina"), SpinEditLarghezza},
               {etichetta("LabelSpazioIniziale", "Spazio iniziale"), SpinEditSpazioIniziale},
               {etichetta("LabelSpazioSinistra", "Spazio a sinistra"), SpinEditSpazioSinistra}}),
          RadioGroupDecimali, CheckBoxTogliVirgola, CheckBoxImmagine,
          platform::LayoutRiga({EditImmagine, ButtonSfogliaImmagine}),
          platform::LayoutRiga({LabelDaX, SpinEditDaX, LabelAX, SpinEditAX, LabelDaY, SpinEditDaY,
                                LabelAY, SpinEditAY, platform::Elastico{}}),
          CheckBoxNonStampare, CheckBoxDimensioni, platform::Elastico{}});
  // No guard here, unlike the two handlers below: this one only shows and hides controls, so it
  // may also run while a module is being filled in.
  connect(CheckBoxImmagine, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(ButtonSfogliaImmagine, &QPushButton::clicked, this,
          &TFormStModu::ButtonSfogliaImmagineClick);
  connect(RadioGroupDecimali, &platform::GruppoRadio::Cliccato, this, [this] {
    if (!riempimento_) CalcolaImporto();
  });
  // The comma option changes how row 1 is written, so the amount rows are worked out again at
  // once.
  connect(CheckBoxTogliVirgola, &QCheckBox::toggled, this, [this] {
    if (!riempimento_) CalcolaImporto();
  });
}

void TFormStModu::CostruisciPaginaVisualizza() {
  ScrollBoxVisualizza = CreaControllo<QScrollArea>(TabSheetVisualizza, "ScrollBoxVisualizza");
  // Created without a parent because setWidget hands it to the scroll area, which then owns it.
  ImageVisualizza = CreaControllo<QLabel>(nullptr, "ImageVisualizza");
  // With the picture at the top left of the label, a point in the label is the same point in the
  // picture, as the mouse handling needs.
  ImageVisualizza->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ScrollBoxVisualizza->setWidget(ImageVisualizza);
  // The box is a child of the picture, so it scrolls together with it and is placed in picture
  // coordinates.
  EditVisualizza = CreaControllo<QLineEdit>(ImageVisualizza, "EditVisualizza");
  EditVisualizza->hide();
  // Both are watched through eventFilter: a label has no click signal of its own, and the box
  // needs Enter and Tab for moving between rows.
  ImageVisualizza->installEventFilter(this);
  EditVisualizza->installEventFilter(this);
  platform::LayoutFinestra(TabSheetVisualizza, {ScrollBoxVisualizza});
}

// Sets up the list of places, the field list and the buttons for the archive and the mode, then
// loads the module of the chosen place. Without an archive the places of APersonale78 are used.
void TFormStModu::Prepara() {
  riempimento_ = true;
  setWindowTitle(PrefissoFinestre + QStringLiteral("Moduli ") + NomeVisArchivio(archivio_));
  const Tarchivio tipo = archivio_ ? archivio_->TipoArc7 : APersonale78;
  ListBoxModuli->clear();
  for (int p = 0; p < PostiModuliPerArchivio; ++p) {
    // A reference on purpose: the cleaned name goes back into the place, so the list and the
    // stored names agree.
    QString& nome = NomeModuloPosto(tipo, p);
    nome = NomeFileNudo(nome.trimmed()).trimmed();
    ListBoxModuli->addItem(nome);
  }
  // The value survives from earlier openings and is used as an index, so it is brought back into
  // range first.
  PostoModuloScelto = std::clamp(PostoModuloScelto, 0, PostiModuliPerArchivio - 1);
  ListBoxModuli->setCurrentRow(PostoModuloScelto);
  // Marks the place as already shown, so that a later signal for the same row does not load it
  // again.
  postoMostrato_ = PostoModuloScelto;
  // When printing, the module file is left alone until the user opens "Dati" or "Dimensioni"; when
  // editing it can be saved from the start.
  ModuloSalvabile = !stampa_;
  for (QWidget* w : {static_cast<QWidget*>(BitBtnStampa), static_cast<QWidget*>(BitBtnAnteprima),
                     static_cast<QWidget*>(BitBtnSetup), static_cast<QWidget*>(BitBtnAggiorna)})
    w->setVisible(stampa_);
  ComboBoxCampi->clear();
  if (archivio_)
    for (int i = 1; i <= archivio_->Arita && i <= MaxCampiArchivio; ++i)
      ComboBoxCampi->addItem(archivio_->DatiCampi[i].NomeCampo.trimmed());
  if (ComboBoxCampi->count() > 0) ComboBoxCampi->setCurrentIndex(0);
  PageControl1->setCurrentWidget(TabSheetStampa);
  // The flag is dropped before loading, since RiempiDimensioni and MostraValoriCalcolati raise and
  // drop it themselves.
  riempimento_ = false;
  CaricaModulo(NomeModuloPosto(tipo, PostoModuloScelto));
  ButtonIncollaRiga->setEnabled(!AppuntiRigaModulo.trimmed().isEmpty());
  AggiornaPulsantiDati();
  AggiornaVisibilita();
}

// The clamp makes the global usable as an index whatever value it was given.
int TFormStModu::PostoCorrente() const {
  return std::clamp(PostoModuloScelto, 0, PostiModuliPerArchivio - 1);
}

QString TFormStModu::PercorsoModulo() const {
  const Tarchivio tipo = archivio_ ? archivio_->TipoArc7 : APersonale78;
  return PercorsoFileModulo(NomeModuloPosto(tipo, PostoCorrente()));
}

// The order matters: the record is read, then shown in the controls and the "Dati" grid, and only
// then is Aggiorna called, which takes the templates and the amount style from there and not from
// the record. The name of the current place is not touched.
void TFormStModu::CaricaModulo(const QString& nome) {
  LeggiModulo(nome);
  RiempiDimensioni();
  RiempiGrigliaDati();
  Aggiorna(false);
}

void TFormStModu::RiempiDimensioni() {
  // Setting the check box or the decimals would otherwise run CalcolaImporto in the middle of the
  // fill, with some controls still showing the previous module.
  riempimento_ = true;
  const RecDatiModulo& m = DatiModulo;
  SpinEditAltezza->setValue(m.AltezzaUtile);
  SpinEditLarghezza->setValue(m.LarghezzaUtile);
  SpinEditSpazioIniziale->setValue(m.SpazioIniziale);
  SpinEditSpazioSinistra->setValue(m.SpazioSinistra);
  // The index must match one of the four choices; a stored 7, for instance, is shown as 3.
  RadioGroupDecimali->ImpostaItemIndex(std::clamp(m.TrattamentoDecimali, 0, 3));
  CheckBoxTogliVirgola->setChecked(m.TogliVirgola);
  CheckBoxImmagine->setChecked(m.InserireImmagine);
  EditImmagine->setText(m.ImmagineSfondo);
  SpinEditDaX->setValue(m.ImmagineDaX);
  SpinEditAX->setValue(m.ImmagineAX);
  SpinEditDaY->setValue(m.ImmagineDaY);
  SpinEditAY->setValue(m.ImmagineAY);
  CheckBoxNonStampare->setChecked(m.NonStampareImmagine);
  riempimento_ = false;
  // Called in any case, because the check box emits its signal only when its state changes, and
  // two modules in a row may both have a picture.
  AggiornaVisibilita();
}

// Writes the module's rows into the grid, one name and template per row and up to three
// occurrences with their own position and font. MemorizzaModulo reads the same columns back, so
// the two must be changed together.
void TFormStModu::RiempiGrigliaDati() {
  platform::AggiornamentoGriglia aggiornamento(*StringGridDati);
  platform::Griglia& g = *StringGridDati;
  for (int r = 1; r <= RigheModuloStampa; ++r) {
    const RigaModulo& riga = DatiModulo.Righe[r];
    g.ImpostaCella(1, r, riga.Costante);
    g.ImpostaCella(2, r, riga.Valore);
    for (int k = 0; k < 3; ++k) {
      const RecParModu& c = riga.Campi[k];
      g.ImpostaCella(ColonnaCampoModulo(k, CmLung), r, InteroInTestoVuoto(c.Lung1));
      g.ImpostaCella(ColonnaCampoModulo(k, CmX), r, TestoMisura(c.x1));
      g.ImpostaCella(ColonnaCampoModulo(k, CmY), r, TestoMisura(c.y1));
      g.ImpostaCella(ColonnaCampoModulo(k, CmCarattere), r, c.Cart1);
      g.ImpostaCella(ColonnaCampoModulo(k, CmStile), r, InteroInTestoVuoto(c.Styl12));
      g.ImpostaCella(ColonnaCampoModulo(k, CmDim), r, InteroInTestoVuoto(c.Size1));
      g.ImpostaCella(ColonnaCampoModulo(k, CmColore), r, InteroInTestoVuoto(c.Colr1));
      g.ImpostaCella(ColonnaTipoModulo(k), r, InteroInTestoVuoto(c.Tipo1));
    }
  }
}

// A snapshot of the "Stampa" grid as it stands, including values changed by hand. Entry 0 stays
// empty. Callers that may find a cell being edited end the edit first, or its new text would be
// missed.
ValoriModulo TFormStModu::ValoriStampa() const {
  ValoriModulo v;
  for (int r = 1; r <= RigheModuloStampa; ++r) {
    v.nomi[r] = StringGridStampa->Cella(1, r);
    v.valori[r] = StringGridStampa->Cella(2, r);
  }
  return v;
}

void TFormStModu::ScriviValoriStampa(const ValoriModulo& v) {
  platform::AggiornamentoGriglia aggiornamento(*StringGridStampa);
  for (int r = 1; r <= RigheModuloStampa; ++r) {
    StringGridStampa->ImpostaCella(1, r, v.nomi[r]);
    StringGridStampa->ImpostaCella(2, r, v.valori[r]);
  }
}

// Shows the outcome of a calculation: the values in the "Stampa" grid and the new text in the
// amount box.
void TFormStModu::MostraValoriCalcolati(const RecDatiModulo& m, const ValoriModulo& v,
                                        const QString& casella) {
  ScriviValoriStampa(v);
  riempimento_ = true;
  EditImporto->setText(casella);
  riempimento_ = false;
  // When the amount comes from the box, rows 1 and 2 carry fixed names, so the "Dati" grid is
  // brought into line with the names already in the values. When the element gives the amount, the
  // module's own names stay.
  if (!ImportoDaElemento(m)) {
    StringGridDati->ImpostaCella(1, 1, NomeImportoInCifre);
    StringGridDati->ImpostaCella(1, 2, NomeImportoInLettere);
  }
}

// Recalculates the values from what is on screen, saved or not. It works on a copy of the record,
// so DatiModulo does not change, and it does not read the numeric cells, so a bad measure cannot
// stop it.
void TFormStModu::Aggiorna(bool mantieniImporto) {
  StringGridStampa->ConcludiModifica();
  StringGridDati->ConcludiModifica();
  // The templates as the "Dati" grid holds them now, the amount style as the controls say.
  RecDatiModulo m = DatiModulo;
  for (int r = 1; r <= RigheModuloStampa; ++r) {
    m.Righe[r].Costante = StringGridDati->Cella(1, r);
    m.Righe[r].Valore = StringGridDati->Cella(2, r);
  }
  // A group with no choice made may report a negative index; it counts as the first treatment.
  m.TrattamentoDecimali = std::max(0, RadioGroupDecimali->ItemIndex());
  m.TogliVirgola = CheckBoxTogliVirgola->isChecked();
  // The calculation starts from the values now in the grid, and overwrites the rows it is
  // responsible for.
  ValoriModulo v = ValoriStampa();
  const QString casella =
      AggiornaValoriModulo(m, archivio_, archivio_ ? archivio_->PElemtr : nullptr,
                           EditImporto->text(), mantieniImporto, v);
  MostraValoriCalcolati(m, v, casella);
}

// Works out the amount rows alone, so text typed by hand in the other rows survives a change of
// amount or style. Aggiorna, by contrast, fills those rows again from the templates.
void TFormStModu::CalcolaImporto() {
  StringGridStampa->ConcludiModifica();
  RecDatiModulo m = DatiModulo;
  // The template of row 1 is what ImportoDaElemento looks at, so it is taken as currently typed
  // and not as last stored.
  m.Righe[1].Valore = StringGridDati->Cella(2, 1);
  m.TrattamentoDecimali = std::max(0, RadioGroupDecimali->ItemIndex());
  m.TogliVirgola = CheckBoxTogliVirgola->isChecked();
  ValoriModulo v = ValoriStampa();
  const QString casella = ApplicaRigheImporto(m, EditImporto->text(), v);
  MostraValoriCalcolati(m, v, casella);
}

// Moves controls and grid into DatiModulo and, when the module is savable, writes its file. It
// returns false for a bad number or a failed save, and callers must then stop. With a bad number
// the record has already taken the new contents, the bad cells counting as 0.
bool TFormStModu::MemorizzaModulo() {
  StringGridStampa->ConcludiModifica();
  StringGridDati->ConcludiModifica();
  bool errore = false;
  // Cleared first so that the report shows a text from this pass and not one left by an earlier
  // conversion.
  TestoNumeroErrato.clear();
  RecDatiModulo& m = DatiModulo;
  m.AltezzaUtile = SpinEditAltezza->value();
  m.LarghezzaUtile = SpinEditLarghezza->value();
  m.SpazioIniziale = SpinEditSpazioIniziale->value();
  m.SpazioSinistra = SpinEditSpazioSinistra->value();
  m.TrattamentoDecimali = std::max(0, RadioGroupDecimali->ItemIndex());
  m.TogliVirgola = CheckBoxTogliVirgola->isChecked();
  m.InserireImmagine = CheckBoxImmagine->isChecked();
  m.ImmagineSfondo = EditImmagine->text();
  m.ImmagineDaX = SpinEditDaX->value();
  m.ImmagineAX = SpinEditAX->value();
  m.ImmagineDaY = SpinEditDaY->value();
  m.ImmagineAY = SpinEditAY->value();
  m.NonStampareImmagine = CheckBoxNonStampare->isChecked();
  const platform::Griglia& g = *StringGridDati;
  for (int r = 1; r <= RigheModuloStampa; ++r) {
    RigaModulo& riga = m.Righe[r];
    riga.Costante = g.Cella(1, r);
    riga.Valore = g.Cella(2, r);
    for (int k = 0; k < 3; ++k) {
      RecParModu& c = riga.Campi[k];
      // Seven numeric cells per occurrence share the same flag. The loop does not stop at the
      // first bad one, so every sound cell still reaches the record.
      c.Lung1 = PmwIntero(g.Cella(ColonnaCampoModulo(k, CmLung), r), errore);
      c.x1 = PmwDecimale(g.Cella(ColonnaCampoModulo(k, CmX), r), errore);
      c.y1 = PmwDecimale(g.Cella(ColonnaCampoModulo(k, CmY), r), errore);
      c.Cart1 = g.Cella(ColonnaCampoModulo(k, CmCarattere), r).trimmed();
      c.Styl12 = PmwIntero(g.Cella(ColonnaCampoModulo(k, CmStile), r), errore);
      c.Size1 = PmwIntero(g.Cella(ColonnaCampoModulo(k, CmDim), r), errore);
      c.Colr1 = PmwIntero(g.Cella(ColonnaCampoModulo(k, CmColore), r), errore);
      c.Tipo1 = PmwIntero(g.Cella(ColonnaTipoModulo(k), r), errore);
    }
  }
  if (errore) {
    // The cells keep what was typed; the module file keeps its last sound contents.
    SegnalaDatiErrati(true, QString());
    return false;
  }
  // Success without writing: for printing and drawing it is enough that the record is up to date.
  if (!ModuloSalvabile) return true;
  const Tarchivio tipo = archivio_ ? archivio_->TipoArc7 : APersonale78;
  return SalvaModulo(NomeModuloPosto(tipo, PostoCorrente()));
}

// Adapts pages and buttons to the picture option and to the page in front. It can be called at any
// time once the window is built, as it only reads the current state.
void TFormStModu::AggiornaVisibilita() {
  const bool immagine = CheckBoxImmagine->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{
           EditImmagine, ButtonSfogliaImmagine, LabelDaX, LabelAX, LabelDaY, LabelAY, SpinEditDaX,
           SpinEditAX, SpinEditDaY, SpinEditAY, CheckBoxNonStampare})
    w->setVisible(immagine);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheetVisualizza),
                              PaginaVisualizzaDisponibile());
  // Read after setTabVisible, because hiding the page in front makes another one current.
  const bool pagineDati = PageControl1->currentWidget() == TabSheetDati ||
                          PageControl1->currentWidget() == TabSheetDimensioni;
  const bool paginaStampa = PageControl1->currentWidget() == TabSheetStampa;
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonCancellaRiga, ButtonCarattere,
                                                    BitBtnImporta, ButtonAllineamento})
    w->setVisible(pagineDati);
  BitBtnLunga->setVisible(paginaStampa);
  BitBtnAggiorna->setEnabled(paginaStampa);
}

// The picture page belongs to printing with a background; it reads the check box and not the
// record, so it follows the option before it is stored.
bool TFormStModu::PaginaVisualizzaDisponibile() const {
  return stampa_ && CheckBoxImmagine->isChecked();
}

// Deleting needs a clicked row, inserting a field makes sense only in the template column 2, and
// moving only in an X or Y column.
void TFormStModu::AggiornaPulsantiDati() {
  ButtonCancellaRiga->setEnabled(rigaCliccata_ > 0);
  ButtonRiportaCampo->setEnabled(colonnaCorrente_ == 2);
  ButtonSpostaDato->setEnabled(PmwColonnaXY(colonnaCorrente_));
}

// Records the target of the row, font and alignment commands. datiCliccata_ is what allows the
// last two to write into the grid.
void TFormStModu::ImpostaCellaDati(int riga, int colonna) {
  // Setting the current cell emits a signal that also updates colonnaCorrente_, so it is done only
  // when the cell really differs.
  if (StringGridDati->currentRow() != riga || StringGridDati->currentColumn() != colonna)
    StringGridDati->setCurrentCell(riga, colonna);
  rigaCliccata_ = riga;
  colonnaCorrente_ = colonna;
  datiCliccata_ = true;
  AggiornaPulsantiDati();
}

// Rewrites a cell just left in its standard form. The row number and the template are left exactly
// as they are.
void TFormStModu::NormalizzaCellaDati(int riga, int colonna) {
  if (riga < 1 || riga > RigheModuloStampa) return;
  platform::Griglia& g = *StringGridDati;
  const QString t = g.Cella(colonna, riga).trimmed();
  if (colonna == 0 || colonna == 2) return;
  // The names of rows 1 and 2 are fixed: whatever was typed there is replaced.
  if (colonna == 1) {
    if (riga == 1) g.ImpostaCella(1, 1, NomeImportoInCifre);
    if (riga == 2) g.ImpostaCella(1, 2, NomeImportoInLettere);
    return;
  }
  if (PmwColonnaXY(colonna)) {
    if (t.isEmpty()) return;
    double v = 0;
    if (ConvertiNumero(t, v, 11))
      g.ImpostaCella(colonna, riga, TestoMisura(v));
    else
      ErroreTreParti(QStringLiteral("Valore numerico errato ("), t, QStringLiteral(")"));
    return;
  }
  // Finds the font column of any occurrence by its place in the block of seven: columns 6, 13 and
  // 20 all give a remainder of 3.
  if ((colonna - 3) % 7 == CmCarattere && colonna < ColonnaTipoModulo(0)) {
    // A single "." means the same font as the row above: typed in row 8, it takes the font name of
    // row 7. Row 1 has nothing above it but the titles.
    if (t == QStringLiteral(".") && riga >= 2)
      g.ImpostaCella(colonna, riga, g.Cella(colonna, riga - 1));
    return;
  }
  bool errore = false;
  const int n = PmwIntero(t, errore);
  // A bad integer is left without a message here; MemorizzaModulo reports it when the module is
  // stored.
  if (!errore) g.ImpostaCella(colonna, riga, InteroInTestoVuoto(n));
}

// Joins the cells of the clicked row, from column 1 on, into one string. Pasting splits it at "|",
// so cell c comes back from piece c - 1 and the column order must stay the same on both sides. The
// last row is not accepted.
void TFormStModu::ButtonCopiaRigaClick() {
  const int r = rigaCliccata_;
  if (r < 1 || r > RigheModuloStampa - 1) return;
  StringGridDati->ConcludiModifica();
  QString appunti;
  for (int c = 1; c < ColonneDatiModulo; ++c) appunti += FormattaCampo(StringGridDati->Cella(c, r));
  AppuntiRigaModulo = appunti;
  ButtonIncollaRiga->setEnabled(!AppuntiRigaModulo.trimmed().isEmpty());
}

// Moves the rows from r on one place down and leaves row r where it is, so that r and r + 1 become
// equal. What was in the last row is lost.
void TFormStModu::ButtonDuplicaRigaClick() {
  const int r = rigaCliccata_;
  if (r < 1 || r > RigheModuloStampa - 1) return;
  StringGridDati->ConcludiModifica();
  platform::AggiornamentoGriglia aggiornamento(*StringGridDati);
  // From the bottom up, so that each row is copied before it is overwritten: with r = 5, 249 goes
  // to 250 first and 5 to 6 last. The other direction would fill the grid with row 5.
  for (int k = RigheModuloStampa; k > r; --k)
    for (int c = 1; c < ColonneDatiModulo; ++c)
      StringGridDati->ImpostaCella(c, k, StringGridDati->Cella(c, k - 1));
}

void TFormStModu::ButtonIncollaRigaClick() {
  const int r = rigaCliccata_;
  if (r < 1 || r > RigheModuloStampa - 1) return;
  // Makes room first: the old row r moves to r + 1 and the copy left in r is then overwritten, so
  // pasting inserts a row and does not replace one.
  ButtonDuplicaRigaClick();
  QStringList campi = AppuntiRigaModulo.split(QLatin1Char('|'));
  // Columns without a matching piece are emptied, so nothing of the duplicated row is left behind.
  for (int c = 1; c < ColonneDatiModulo; ++c)
    StringGridDati->ImpostaCella(c, r, c - 1 < campi.size() ? campi[c - 1] : QString());
}

void TFormStModu::ButtonCancellaRigaClick() {
  const int r = rigaCliccata_;
  if (r < 1 || r > RigheModuloStampa) return;
  StringGridDati->ConcludiModifica();
  platform::AggiornamentoGriglia aggiornamento(*StringGridDati);
  // From the top down, each row taking the one below it. For the last row the loop does nothing,
  // and the clearing that follows is the whole deletion.
  for (int k = r; k < RigheModuloStampa; ++k)
    for (int c = 1; c < ColonneDatiModulo; ++c)
      StringGridDati->ImpostaCella(c, k, StringGridDati->Cella(c, k + 1));
  // The last row has no row below it; without this it would appear twice.
  for (int c = 1; c < ColonneDatiModulo; ++c)
    StringGridDati->ImpostaCella(c, RigheModuloStampa, QString());
}

void TFormStModu::ButtonRiportaCampoClick() {
  // This command uses the grid's current row, which also follows the keyboard, and not the clicked
  // row.
  const int r = StringGridDati->currentRow();
  if (r < 1 || r > RigheModuloStampa || ComboBoxCampi->currentIndex() < 0) return;
  StringGridDati->ConcludiModifica();
  // The field is appended in the form the template expansion looks for: choosing NAME adds "[NAME]
  // ". The closing blank separates it from the next field.
  StringGridDati->ImpostaCella(2, r,
                               StringGridDati->Cella(2, r) + QLatin1Char('[') +
                                   ComboBoxCampi->currentText() + QStringLiteral("] "));
}

// Adds a signed number of millimetres to the X or Y column in use: with "-5" a position of 20
// becomes 15.
void TFormStModu::ButtonSpostaDatoClick() {
  const int c = StringGridDati->currentColumn();
  if (!PmwColonnaXY(c)) return;
  StringGridDati->ConcludiModifica();
  const QString testo = EditSpostaMm->text().trimmed();
  const double delta = testo.isEmpty() ? 0.0 : ConvertiRealeAvvisa(testo, 11);
  const auto sposta = [this, c, delta](int r) {
    bool errore = false;
    const double v = PmwDecimale(StringGridDati->Cella(c, r), errore);
    // A cell that is not a number is reported and left alone; with all the rows chosen, the others
    // are still moved.
    if (errore) {
      ErroreTreParti(QStringLiteral("Valore numerico errato ("), StringGridDati->Cella(c, r),
                     QStringLiteral(")"));
      return;
    }
    StringGridDati->ImpostaCella(c, r, TestoMisura(v + delta));
  };
  if (RadioButtonTutteRighe->isChecked()) {
    // Empty positions are skipped here, so rows without a position do not acquire one. For the
    // active row alone, an empty cell counts as 0 and takes the shift as its value.
    for (int r = 1; r <= RigheModuloStampa; ++r)
      if (!StringGridDati->Cella(c, r).trimmed().isEmpty()) sposta(r);
  } else {
    const int r = StringGridDati->currentRow();
    if (r >= 1 && r <= RigheModuloStampa) sposta(r);
  }
}

void TFormStModu::ButtonCarattereClick() {
  StringGridDati->ConcludiModifica();
  const int r = rigaCliccata_;
  // Without a clicked "Dati" cell the dialog still opens, starting from the window's own font, but
  // its result is dropped.
  const bool celle = datiCliccata_ && r >= 1 && r <= RigheModuloStampa;
  const int k = PmwOccorrenzaCarattere(colonnaCorrente_);
  platform::Griglia& g = *StringGridDati;
  QFont carattere = font();
  int colore = 0;
  if (celle) {
    bool errore = false;
    const QString nome = g.Cella(ColonnaCampoModulo(k, CmCarattere), r).trimmed();
    colore = PmwIntero(g.Cella(ColonnaCampoModulo(k, CmColore), r), errore);
    if (!nome.isEmpty()) {
      carattere = QFont(nome);
      // The size is limited for the dialog's starting point only. An empty size reads as 0 and so
      // opens at 6.
      carattere.setPointSize(
          std::clamp(PmwIntero(g.Cella(ColonnaCampoModulo(k, CmDim), r), errore), 6, 72));
      const int stile = PmwIntero(g.Cella(ColonnaCampoModulo(k, CmStile), r), errore);
      // The style is a sum of 1 for bold, 2 for italic, 4 for underline and 8 for strike out, so 5
      // is bold underlined. The same weights build the number again after the choice.
      carattere.setBold(stile & 1);
      carattere.setItalic(stile & 2);
      carattere.setUnderline(stile & 4);
      carattere.setStrikeOut(stile & 8);
    }
  }
  QFontDialog dialogo(carattere, this);
  dialogo.setObjectName(QStringLiteral("FontDialog1"));
  if (platform::MostraModale(dialogo) != QDialog::Accepted || !celle) return;
  const QFont scelto = dialogo.selectedFont();
  const int stile = (scelto.bold() ? 1 : 0) | (scelto.italic() ? 2 : 0) |
                    (scelto.underline() ? 4 : 0) | (scelto.strikeOut() ? 8 : 0);
  g.ImpostaCella(ColonnaCampoModulo(k, CmCarattere), r, scelto.family());
  g.ImpostaCella(ColonnaCampoModulo(k, CmStile), r, InteroInTestoVuoto(stile));
  // A font whose size is set in pixels reports -1 points, hence the lower limit of 1.
  g.ImpostaCella(ColonnaCampoModulo(k, CmDim), r,
                 InteroInTestoVuoto(std::max(1, scelto.pointSize())));
  // The font dialog offers no colour, so the one read from the cell before is written back,
  // limited to the range; a text that was not a number becomes 0.
  g.ImpostaCella(ColonnaCampoModulo(k, CmColore), r,
                 InteroInTestoVuoto(std::clamp(colore, 0, 0x1000000)));
}

void TFormStModu::ButtonAllineamentoClick() {
  StringGridDati->ConcludiModifica();
  const int r = rigaCliccata_;
  const bool celle = datiCliccata_ && r >= 1 && r <= RigheModuloStampa;
  const int colonna = PmwColonnaAllineamento(colonnaCorrente_);
  int codice = 0;
  if (celle) {
    bool errore = false;
    // The result of the check is not used: a code that is not a number simply opens the choice at
    // 0.
    codice = PmwIntero(StringGridDati->Cella(colonna, r), errore);
  }
  // The dialog is shown before the target is tested, so here too it opens without a clicked cell
  // and writes nothing.
  if (!ScegliAllineamento(codice, true, false) || !celle) return;
  StringGridDati->ImpostaCella(colonna, r, InteroInTestoVuoto(codice));
}

bool TFormStModu::ScegliFileModulo(const QString& titolo, QString& nome, bool nuovo) {
  // A place may be given a new module's name: the choice takes a file that is not there yet,
  // and an existing one without asking to replace it (it is read, not replaced).
  platform::SenzaConfermaSostituzione senzaDomanda(nuovo);
  const QString filtro = QStringLiteral("File parametri (*.mdl)");
  const QString scelto =
      nuovo ? platform::Porta().ScegliFileDaSalvare(titolo, CartellaArchivi(), filtro)
            : platform::Porta().ScegliFileDaAprire(titolo, CartellaArchivi(), filtro);
  if (scelto.isEmpty()) return false;
  // The name is reduced to the form that Prepara keeps in the places, whatever folder the file was
  // picked from.
  nome = NomeFileNudo(scelto).trimmed();
  return !nome.isEmpty();
}

// Loads the module of the current place, asking for a file first when told to or when the place
// has no name.
void TFormStModu::ScegliPosto(bool chiediFile) {
  const Tarchivio tipo = archivio_ ? archivio_->TipoArc7 : APersonale78;
  const int posto = PostoCorrente();
  QString& nome = NomeModuloPosto(tipo, posto);
  if (chiediFile || nome.trimmed().isEmpty()) {
    QString scelto;
    if (ScegliFileModulo(QStringLiteral("File parametri"), scelto, true)) {
      // The reference puts the name into the place itself, so the choice holds beyond this
      // window's list.
      nome = scelto;
      if (QListWidgetItem* voce = ListBoxModuli->item(posto)) voce->setText(scelto);
    }
  }
  // Runs even when the choice was cancelled: the place's module is then read again under its old
  // name, and unsaved changes are dropped.
  CaricaModulo(nome);
  // A module with a printed background goes straight to the picture page. The test comes after
  // loading, because the page's availability depends on the check box the load has just set.
  if (DatiModulo.InserireImmagine && !DatiModulo.NonStampareImmagine &&
      PaginaVisualizzaDisponibile())
    PageControl1->setCurrentWidget(TabSheetVisualizza);
}

void TFormStModu::ListBoxModuliClick() {
  const int posto = ListBoxModuli->currentRow();
  // A negative row means no selection. Staying on the shown place must not reload it, as that
  // would throw away what was typed.
  if (posto < 0 || posto == postoMostrato_) return;
  PostoModuloScelto = posto;
  postoMostrato_ = posto;
  ScegliPosto(false);
}

void TFormStModu::ButtonSfogliaClick() {
  ScegliPosto(true);
}

void TFormStModu::BitBtnImportaClick() {
  QString nome;
  if (!ScegliFileModulo(QStringLiteral("File da copiare"), nome, false)) return;
  // Only the contents are taken: the place keeps its own name, so saving writes the imported
  // module under the current name and leaves the source file as it was.
  CaricaModulo(nome);
}

void TFormStModu::ButtonSfogliaImmagineClick() {
  const QString scelto =
      platform::Porta().ScegliFileDaAprire(QStringLiteral("Immagine di sfondo"), CartellaArchivi(),
                                           QStringLiteral("Immagini (*.bmp *.jpg *.jpeg *.png)"));
  if (scelto.isEmpty()) return;
  // A picture of the archives folder is kept by its name alone.
  const QString cartella = QDir::cleanPath(CartellaArchivi());
  EditImmagine->setText(
      QDir::cleanPath(CartellaFile(scelto)) == cartella ? NomeFileSenzaCartella(scelto) : scelto);
}

// Fills the rows again from the templates, replacing values typed by hand; the amount box is
// emptied unless the element gives the amount.
void TFormStModu::BitBtnAggiornaClick() {
  Aggiorna(false);
}

void TFormStModu::BitBtnHelpClick() {
  ApriHelp(QStringLiteral("anagrafica/stampa_moduli.html"));
}

void TFormStModu::BitBtnSalvaClick() {
  if (ModuloSalvabile && PercorsoModulo().isEmpty()) {
    // An empty place has no file: closing would lose what was typed.
    MostraErrore(QStringLiteral("Nessun modulo scelto: i dati non sono stati salvati"));
    return;
  }
  if (!MemorizzaModulo()) return;
  // Saving closes the window only when it is used for editing; when printing it stays open for the
  // print itself.
  if (!stampa_) accept();
}

void TFormStModu::BitBtnSetupClick() {
  // Works on the window's own printer object, so the settings chosen here are the ones the print
  // dialog starts from.
  QPageSetupDialog dialogo(&stampante_, this);
  dialogo.setObjectName(QStringLiteral("PageSetupDialog1"));
  platform::MostraModale(dialogo);
}

void TFormStModu::BitBtnStampaClick() {
  // The print reads DatiModulo, so the grids are stored first; a bad number stops the print before
  // any dialog.
  if (!MemorizzaModulo()) return;
  {
    QPrintDialog dialogo(&stampante_, this);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    if (platform::MostraModale(dialogo) != QDialog::Accepted) return;
  }
  QString titolo;
  TitoloStampa(QStringLiteral("Modulo"), titolo);
  stampante_.setDocName(titolo);
  const RecArchivio* archivio = archivio_;
  // Gives the values for one element. When the element provides the amount, the amount rows are
  // worked out for it as well; otherwise just the other rows are filled and rows 1 and 2 keep the
  // amount typed in the window.
  const RiempiPerElemento riempi = [archivio](const ELEM* e, ValoriModulo& v) {
    if (ImportoDaElemento(DatiModulo))
      AggiornaValoriModulo(DatiModulo, archivio, e, QString(), false, v);
    else
      RiempiValoriModulo(DatiModulo, archivio, e, v);
  };
  // The wait cursor lasts until the method ends, and it starts after the dialog so that the user
  // can still choose normally.
  platform::CursoreAttesaGuardia attesa;
  StampaPagineModulo(stampante_, DatiModulo, archivio_, SpinEditCopie->value(), ValoriStampa(),
                     riempi, CheckBoxDimensioni->isChecked(), font());
}

void TFormStModu::BitBtnAnteprimaClick() {
  if (!MemorizzaModulo()) return;
  // Comes before the preview because BitmapModulo and ScalaAnteprima are both renewed by the
  // drawing; the preview would otherwise show an earlier one.
  DisegnaVisualizza();
  MostraAnteprimaStampa(BitmapModulo, false, QString(), 0, DatiModulo.SpazioIniziale,
                        DatiModulo.SpazioSinistra, ScalaAnteprima.y, ScalaAnteprima.x);
}

// Draws the module with the values now in the "Stampa" grid but with positions and fonts from
// DatiModulo, so MemorizzaModulo must have run since the last change in "Dati".
void TFormStModu::DisegnaVisualizza() {
  const QScreen* schermo = QGuiApplication::primaryScreen();
  // The drawing is as wide as the primary screen; 1024 stands in when there is none.
  const int larghezza = schermo ? schermo->geometry().width() : 1024;
  BitmapModulo =
      DisegnaAnteprimaModulo(DatiModulo, ValoriStampa(), larghezza, CheckBoxDimensioni->isChecked(),
                             font(), archivio_ && archivio_->PElemtr, ScalaAnteprima);
}

void TFormStModu::MostraVisualizza() {
  if (!MemorizzaModulo()) return;
  DisegnaVisualizza();
  ImageVisualizza->setPixmap(QPixmap::fromImage(BitmapModulo));
  // The scroll area does not resize its widget by itself, so the label takes the picture's size
  // and the scroll bars follow from it.
  ImageVisualizza->resize(BitmapModulo.size());
  // The row edited last is kept when the page is opened again; otherwise the search starts from 0,
  // before the first row.
  if (RigaVisualizzata < 1 || RigaVisualizzata > RigheModuloStampa)
    RigaVisualizzata = RigaSuccessivaModulo(DatiModulo, 0);
  PosizionaCasella(RigaVisualizzata);
}

// Puts the edit box over a row of the picture and loads that row's value. Text in the box is
// overwritten, so callers confirm it first. A row out of range, such as 0, leaves everything as it
// is.
void TFormStModu::PosizionaCasella(int riga) {
  if (riga < 1 || riga > RigheModuloStampa) return;
  RigaVisualizzata = riga;
  const int altezza = EditVisualizza->sizeHint().height();
  EditVisualizza->setGeometry(CasellaRigaModulo(DatiModulo, ScalaAnteprima, riga, altezza, 0));
  EditVisualizza->setToolTip(StringGridStampa->Cella(1, riga));
  EditVisualizza->setText(StringGridStampa->Cella(2, riga));
  EditVisualizza->show();
  EditVisualizza->setFocus();
  ScrollBoxVisualizza->ensureWidgetVisible(EditVisualizza);
}

// Takes the text of the box into the "Stampa" grid and draws again. It must run while
// RigaVisualizzata still names the row the text belongs to.
void TFormStModu::ConfermaVisualizza() {
  const int r = RigaVisualizzata;
  if (r <= 0 || r >= RigheModuloStampa + 1) return;
  // Moving through rows without changing them costs no new drawing.
  if (EditVisualizza->text() == StringGridStampa->Cella(2, r)) return;
  StringGridStampa->ImpostaCella(2, r, EditVisualizza->text());
  DisegnaVisualizza();
  ImageVisualizza->setPixmap(QPixmap::fromImage(BitmapModulo));
}

void TFormStModu::ImageVisualizzaClick(int x, int y) {
  const int r = RigaSottoPuntoModulo(DatiModulo, ScalaAnteprima, x, y);
  // A click where there is no row leaves the box and its text untouched.
  if (r == 0) return;
  ConfermaVisualizza();
  PosizionaCasella(r);
}

// Enter and Tab confirm the text and go on to the following row, so a whole module can be filled
// from the keyboard.
void TFormStModu::EditVisualizzaInvio() {
  ConfermaVisualizza();
  PosizionaCasella(RigaSuccessivaModulo(DatiModulo, RigaVisualizzata));
}

// Edits the value of the current row in the long description window and spreads the result over
// the rows.
void TFormStModu::BitBtnLungaClick() {
  StringGridStampa->ConcludiModifica();
  const int r = StringGridStampa->currentRow();
  if (r < 1 || r > RigheModuloStampa) return;
  // A module with a line length below 15 opens the editor at 60.
  int lunghezza = DatiModulo.LunghezzaRiga < 15 ? 60 : DatiModulo.LunghezzaRiga;
  QString testo = StringGridStampa->Cella(2, r);
  if (!ModificaDescrizioneLunga(testo, lunghezza, false)) return;
  // The length may have been changed in the editor: 200 becomes 180 and 10 becomes 15. It is then
  // kept in the module, so the next description starts from it.
  lunghezza = std::clamp(lunghezza, 15, 180);
  DatiModulo.LunghezzaRiga = lunghezza;
  ValoriModulo v = ValoriStampa();
  // The lines come from the editor's window and not from testo, because the line breaks matter
  // when each line has to start a new writing.
  ScriviDescrizioneLunga(FinestraDescrizioneLunga()->Righe(), MantieniDaccapoOk, lunghezza, r, v);
  ScriviValoriStampa(v);
}

void TFormStModu::PageControl1Change() {
  QWidget* pagina = PageControl1->currentWidget();
  // Opening one of the two design pages makes the module savable, and nothing on leaving them
  // takes it back: from then on printing and drawing also write the file.
  if (pagina == TabSheetDati || pagina == TabSheetDimensioni) ModuloSalvabile = true;
  AggiornaVisibilita();
  // Drawn on each entry, after the visibility is settled, so the picture shows changes made on the
  // other pages.
  if (pagina == TabSheetVisualizza) MostraVisualizza();
}

void TFormStModu::FormShow() {
  AdattaColonne();
}

void TFormStModu::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  AdattaColonne();
}

// Divides the width among the columns. With 1000 pixels the "Stampa" grid gets 60, 300 and 636,
// the value column taking the rest less 4.
void TFormStModu::AdattaColonne() {
  const int ls = std::max(300, StringGridStampa->viewport()->width());
  StringGridStampa->ImpostaLarghezzaColonna(0, ls * 6 / 100);
  StringGridStampa->ImpostaLarghezzaColonna(1, ls * 30 / 100);
  StringGridStampa->ImpostaLarghezzaColonna(2, ls - ls * 6 / 100 - ls * 30 / 100 - 4);
  // The columns of this grid add up to more than its width: at 1000 pixels a narrow one gets 40
  // and a font name 80, about 1440 in all, so it scrolls sideways.
  const int ld = std::max(600, StringGridDati->viewport()->width());
  const int stretta = ld * 4 / 100;
  StringGridDati->ImpostaLarghezzaColonna(0, stretta);
  StringGridDati->ImpostaLarghezzaColonna(1, ld * 12 / 100);
  StringGridDati->ImpostaLarghezzaColonna(2, ld * 20 / 100);
  for (int c = 3; c < ColonneDatiModulo; ++c)
    StringGridDati->ImpostaLarghezzaColonna(
        c, (c - 3) % 7 == CmCarattere && c < ColonnaTipoModulo(0) ? ld * 8 / 100 : stretta);
}

// Returning true stops the event here. Otherwise Tab would move the focus out of the box, and
// Enter could reach the dialog and press its default button.
bool TFormStModu::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == ImageVisualizza && evento->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(evento);
    ImageVisualizzaClick(int(mouse->position().x()), int(mouse->position().y()));
    return true;
  }
  if (oggetto == EditVisualizza && evento->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(evento)->key();
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Tab) {
      EditVisualizzaInvio();
      return true;
    }
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

}  // namespace qo
