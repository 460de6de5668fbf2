/*
 * Shows a print layout in a modal window of thirteen pages with a preview beside them, and stores
 * it when the person confirms. Controls bound to a single layout field are listed with a pointer
 * to that field, so MostraParametriDocumento can fill them and LeggiFinestra can read them back in
 * the same loops; the tables, images and codes are handled one by one. Three copies of the layout
 * matter: ParametriDocumento is the one the program works on, ModuloMemorizzato the base of the
 * region tool, and originale_ the one last shown, against which unchanged cells are recognised.
 * SelezionaCella keeps the active table, row and column, and the row tools act on these. The tools
 * change cells only; a layout comes into being when LeggiFinestra runs, for the preview, a search
 * or the save.
 */
#include "printing/editor/layout_editor_window.h"

#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/font_styles.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "platform/colours.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/dialogs/choice_dialogs.h"
#include "printing/editor/layout_region_tool.h"
#include "printing/engine/document_print.h"
#include "printing/images/document_images.h"
#include "printing/layout/document_layout_file.h"
#include "printing/layout/field_catalogues.h"
#include "printing/layout/layout_measures.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qo {

namespace {

// The order is the page index of PageControl1. The constructor picks the builder of a page by the
// same index, and PreparaApertura shows or hides pages by it, so the three have to change
// together.
const char* const EdNomiPagine[] = {"Dimensioni", "Testata",    "Dati Aggiuntivi", "Dettaglio",
                                    "Totali ",    "Clienti",    "Costanti ",       " Schema ",
                                    "Immagini",   "Preferenze", "Nomi ",           "Articoli ",
                                    "Elettronico"};

// Page index of each table kind (1 to 10) in PageControl1.
constexpr int EdPaginaTabella[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12};

// A spin box clips a value outside its range as soon as it is set. The range is this wide so that
// a stored number is not altered just by being shown.
constexpr int EdMinimo = -9999999, EdMassimo = 99999999;

QSpinBox* EdNumero(QWidget* genitore, const char* nome) {
  return platform::CreaCasellaNumero(genitore, nome, EdMinimo, EdMassimo);
}

QLineEdit* EdCampo(QWidget* genitore, const char* nome) {
  return platform::CreaControllo<QLineEdit>(genitore, nome);
}

// A page whose content scrolls both ways inside it: the window fits a small screen whatever the
// page holds.
void EdPaginaScorrevole(QWidget* pagina, QLayout* contenuto) {
  // The inner widget is created without a parent because the scroll area takes ownership of it in
  // setWidget. Installing the layout also moves the controls in it under this inner widget,
  // although they were created with the window as parent.
  auto* interno = new QWidget;
  interno->setLayout(contenuto);
  auto* area = new QScrollArea(pagina);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(interno);
  auto* l = new QVBoxLayout(pagina);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(area);
}

// Shows or hides a control and, when a form layout gives it a caption, the caption with it.
void EdMostraCampo(QWidget* w, bool visibile) {
  w->setVisible(visibile);
  // The parent is looked up now and not at creation, because the controls are moved under the
  // inner widget of their page when its layout is installed. A control that has no parent has no
  // caption to look for either.
  QWidget* genitore = w->parentWidget();
  if (!genitore) return;
  // The form that holds the control is not known here, so every form below the parent is asked.
  // Those that do not hold it, and rows without a caption, give no label and nothing more happens.
  for (QFormLayout* f : genitore->findChildren<QFormLayout*>())
    if (QWidget* etichetta = f->labelForField(w)) etichetta->setVisible(visibile);
}

QString EdNomeNumerato(const char* prima, int n, const char* dopo) {
  return QLatin1String(prima) + QString::number(n) + QLatin1String(dopo);
}

}  // namespace

// --- Construction.

QSpinBox* TFormModPdP::Intero(QFormLayout* f, const char* nome, const QString& etichetta,
                              std::int32_t TParametriDocumento::*campo) {
  // Besides building the row, the control is listed with a pointer to its layout field. That entry
  // is all that filling and reading need, so a new whole-number setting takes just one call, even
  // when the returned pointer is not kept. The same holds for Reale, Flag and Testo.
  QSpinBox* w = EdNumero(this, nome);
  f->addRow(etichetta, w);
  interi_.push_back({w, campo});
  return w;
}

// A line edit is used instead of a spin box so that the number appears as TestoMisura writes it.
// LeggiFinestra can then tell from equal text that the value was not touched and keep all of its
// decimals.
QLineEdit* TFormModPdP::Reale(QFormLayout* f, const char* nome, const QString& etichetta,
                              double TParametriDocumento::*campo) {
  QLineEdit* w = EdCampo(this, nome);
  w->setMaximumWidth(120);
  f->addRow(etichetta, w);
  reali_.push_back({w, campo});
  return w;
}

// The caption is part of the check box, so the row is added without a label; EdMostraCampo then
// has just the box to show or hide.
QCheckBox* TFormModPdP::Flag(QFormLayout* f, const char* nome, const QString& etichetta,
                             bool TParametriDocumento::*campo) {
  auto* w = platform::CreaControllo<QCheckBox>(this, nome, etichetta);
  f->addRow(w);
  flag_.push_back({w, campo});
  return w;
}

// The text is stored exactly as typed, with no check and no trimming, so these fields cannot stop
// a save.
QLineEdit* TFormModPdP::Testo(QFormLayout* f, const char* nome, const QString& etichetta,
                              QString TParametriDocumento::*campo) {
  QLineEdit* w = EdCampo(this, nome);
  f->addRow(etichetta, w);
  testi_.push_back({w, campo});
  return w;
}

// Builds the pages before the tools, since CreaStrumenti places Button_Costanti and Button_Chiavi,
// which are created with the page of Dati Aggiuntivi. The signals that lead to SelezionaCella are
// connected to the tabs last, because that method touches buttons from all over the window. No
// layout is shown yet: PreparaApertura does that.
TFormModPdP::TFormModPdP(QWidget* genitore)
    : FinestraModale(genitore, "FormModPdP", QStringLiteral("Modifica Parametri")) {
  MantieniGeometria();
  PageControl1 = platform::CreaControllo<QTabWidget>(this, "PageControl1");
  PageControl1->setUsesScrollButtons(true);
  // Pages 0, 8 and 9 have their own builders and the rest are tables. Up to page 7 the table kind
  // equals the page; after the two pages in between it is two less, so pages 10, 11 and 12 hold
  // kinds 8, 9 and 10. EdPaginaTabella is the reverse of this mapping.
  for (int pagina = 0; pagina < 13; ++pagina) {
    QWidget* w = nullptr;
    if (pagina == 0)
      w = CreaPaginaDimensioni();
    else if (pagina == 8)
      w = CreaPaginaImmagini();
    else if (pagina == 9)
      w = CreaPaginaPreferenze();
    else
      w = CreaPaginaTabella(pagina <= 7 ? pagina : pagina - 2);
    PageControl1->addTab(w, QString::fromUtf8(EdNomiPagine[pagina]));
  }

  // The preview beside the pages.
  Image1 = platform::CreaControllo<QLabel>(this, "Image1");
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A label has no click signal, so the clicks on the preview are caught in eventFilter.
  Image1->installEventFilter(this);
  ScrollBox_Anteprima = platform::CreaControllo<QScrollArea>(this, "ScrollBox_Anteprima");
  ScrollBox_Anteprima->setWidget(Image1);
  // The label keeps the size that MostraImmagine gives it. If the area stretched it, the ratio
  // between label and picture used by PuntoAnteprima would no longer fit the picture shown.
  ScrollBox_Anteprima->setWidgetResizable(false);
  ScrollBox_Anteprima->setMinimumWidth(180);
  Button_Anteprima =
      platform::CreaControllo<QPushButton>(this, "Button_Anteprima", QStringLiteral("Anteprima"));
  Button_Anteprima->setToolTip(QStringLiteral("Aggiorna l'anteprima con le modifiche effettuate"));
  Button_CercaDato =
      platform::CreaControllo<QPushButton>(this, "Button_CercaDato", QStringLiteral("Trova"));
  Button_CercaDato->setToolTip(QStringLiteral(
      "Visualizza la riga riga del dato più vicino all'ultimo clic effettuato sull'anteprima"));
  CheckBox_Rettangoli = platform::CreaControllo<QCheckBox>(
      this, "CheckBox_Rettangoli", QStringLiteral("Stampare rettangolo intorno ai dati"));
  CheckBox_Rettangoli->setToolTip(
      QStringLiteral("Stampare rettangolo intorno ai dati (utile per vedere la lunghezza "
                     "effettiva dei dati durante la creazione del modello)"));
  auto* lato = new QWidget(this);
  platform::LayoutFinestra(
      lato, {platform::LayoutRiga({Button_Anteprima, Button_CercaDato, platform::Elastico{}}),
             CheckBox_Rettangoli, ScrollBox_Anteprima});

  auto* divisore = new QSplitter(Qt::Horizontal, this);
  auto* sinistra = new QWidget(divisore);
  platform::LayoutFinestra(sinistra, {CreaStrumenti(), PageControl1});
  divisore->addWidget(sinistra);
  divisore->addWidget(lato);
  divisore->setStretchFactor(0, 3);
  divisore->setStretchFactor(1, 1);

  BitBtn_OK = platform::CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("OK"));
  BitBtn_Annulla =
      platform::CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));
  Button_PdfTwin =
      platform::CreaControllo<QPushButton>(this, "Button_PdfTwin", QStringLiteral("Pdf"));
  Button_PdfTwin->setToolTip(QStringLiteral(
      "Serve per creare il duplicato del documento esistente per la stampa in formato pdf"));
  Button_ImportaO =
      platform::CreaControllo<QPushButton>(this, "Button_ImportaO", QStringLiteral("Importa O"));
  Button_ImportaO->setToolTip(QStringLiteral(
      "Copia i dati da un altro file parametri contenuto nella cartella dei Moduli Originali"));
  Button_ImportaP =
      platform::CreaControllo<QPushButton>(this, "Button_ImportaP", QStringLiteral("Importa"));
  BitBtn_Help = platform::CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));
  Button_Calc =
      platform::CreaControllo<QPushButton>(this, "Button_Calc", QStringLiteral("Calcolatrice"));
  Button_Calc->setToolTip(QStringLiteral("Visualizza la calcolatrice"));
  platform::LayoutFinestra(
      this, {divisore,
             platform::LayoutRiga({Button_ImportaO, Button_ImportaP, Button_PdfTwin, BitBtn_Help,
                                   Button_Calc, platform::Elastico{}, BitBtn_OK, BitBtn_Annulla})});
  resize(1240, 740);

  connect(BitBtn_OK, &QPushButton::clicked, this, [this] {
    // The window stays open when the layout could not be stored: nothing typed is lost.
    if (!SalvaParametriFinestra(FileModulo, BloccaTitoli, true)) return;
    Confermato = true;
    accept();
  });
  // Closing this way stores nothing in the file. A preview made before has already put the
  // window's values into ParametriDocumento and ModuloMemorizzato, and this button does not put
  // the earlier ones back.
  connect(BitBtn_Annulla, &QPushButton::clicked, this, [this] { reject(); });
  connect(BitBtn_Help, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("vendite\\stampa_ddt.html")); });
  connect(Button_Calc, &QPushButton::clicked, this, [] { ApriCalcolatrice(QString(), false); });
  connect(Button_Anteprima, &QPushButton::clicked, this, [this] { AggiornaAnteprima(); });
  // Uses the last point clicked on the preview, which eventFilter keeps in UltimoX and UltimoY.
  connect(Button_CercaDato, &QPushButton::clicked, this,
          [this] { CercaDatoInAnteprima(UltimoX, UltimoY); });
  // Nothing is written at this moment. The window keeps its content and only the target file
  // changes, so the next OK stores the layout under the name of the pdf twin. The button goes away
  // because the window is then already on that file.
  connect(Button_PdfTwin, &QPushButton::clicked, this, [this] {
    FileModulo = FileModuloPdf;
    Button_PdfTwin->setVisible(false);
    setWindowTitle(PrefissoFinestre + QStringLiteral("Modifica File Parametri ") +
                   QFileInfo(FileModulo).completeBaseName());
  });
  // Loads another layout into the window without changing FileModulo, so OK stores the imported
  // content in the file being edited. The originali flag decides just the folder in which the
  // choice starts.
  auto importa = [this](bool originali) {
    const QString cartella =
        originali ? PercorsoInCartella(DirAltri, QStringLiteral("Moduli")) : CartellaArchivi();
    const QString scelto = platform::Porta().ScegliFileDaAprire(
        QStringLiteral("Parametri da copiare"), cartella,
        QStringLiteral("File parametri|*.") + EstensionePdp + QStringLiteral("|Tutti *.*|*.*"));
    if (scelto.isEmpty()) return;
    // The load fills ParametriDocumento, so both copies are renewed from it before anything is
    // shown. With an older originale_, a cell equal to a former value could bring that value back
    // when the window is read.
    CaricaParametriDocumento(scelto, false);
    ModuloMemorizzato = ParametriDocumento;
    originale_ = ParametriDocumento;
    MostraParametriDocumento();
    AggiornaAnteprima();
  };
  connect(Button_ImportaO, &QPushButton::clicked, this, [importa] { importa(true); });
  connect(Button_ImportaP, &QPushButton::clicked, this, [importa] { importa(false); });
  // Connected after all the pages were added, because adding the first page already changes the
  // current one, at a time when the tools do not exist yet.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
    // Showing a page clears the current cell: the row tools act on no row until a click.
    SelezionaCella(0, 0, 0);
  });
}

// Creates the buttons that act on the active cell, row or table. They carry no table of their own:
// each handler asks for the current one, and SelezionaCella decides which buttons can be used.
// Button_Costanti and Button_Chiavi are only placed here, so the page that creates them must
// already exist.
QWidget* TFormModPdP::CreaStrumenti() {
  auto pulsante = [this](const char* nome, const QString& testo, const QString& suggerimento) {
    auto* p = platform::CreaControllo<QPushButton>(this, nome, testo);
    p->setToolTip(suggerimento);
    return p;
  };
  Button_Carattere = pulsante("Button_Carattere", QStringLiteral("Carattere"),
                              QStringLiteral("Carattere del dato della riga attiva"));
  Button_Disegno = pulsante("Button_Disegno", QStringLiteral("Disegno"),
                            QStringLiteral("Tipo di disegno della riga attiva"));
  Button_Colore = pulsante("Button_Colore", QStringLiteral("Colore"),
                           QStringLiteral("Colore della cella attiva"));
  Button_Allinea = pulsante("Button_Allinea", QStringLiteral("Allinea"),
                            QStringLiteral("Allineamento del dato della riga attiva"));
  Button_Attiva = pulsante("Button_Attiva", QStringLiteral("Attiva"),
                           QStringLiteral("Consente di attivare il parametro"));
  Button_Disattiva = pulsante(
      "Button_Disattiva", QStringLiteral("Disattiva"),
      QStringLiteral("Consente di disattivare e non far stampare il parametro presente sulla "
                     "riga attiva"));
  Button_Duplica = pulsante("Button_Duplica", QStringLiteral("Duplica riga"),
                            QStringLiteral("Duplica i dati della riga attiva sulla successiva"));
  Button_Cancella = pulsante("Button_Cancella", QStringLiteral("Cancella riga"),
                             QStringLiteral("Cancella i dati della riga attiva"));
  Button_Copia = pulsante("Button_Copia", QStringLiteral("Copia riga in appunti"), QString());
  Button_Aggiungi =
      pulsante("Button_Aggiungi", QStringLiteral("Aggiungi riga in appunti"), QString());
  Button_Incolla = pulsante("Button_Incolla", QStringLiteral("Incolla da appunti"),
                            QStringLiteral("Incolla da appunti"));
  Button_Adatta = pulsante(
      "Button_Adatta", QStringLiteral("Adatta"),
      QStringLiteral("Adatta la larghezza delle colonne al contenuto delle stesse nella tabella"));
  CheckBox_Taglia =
      platform::CreaControllo<QCheckBox>(this, "CheckBox_Taglia", QStringLiteral("Taglia"));
  connect(Button_Carattere, &QPushButton::clicked, this, [this] { ScegliCarattereRiga(); });
  connect(Button_Disegno, &QPushButton::clicked, this, [this] { ScegliTipoDisegnoCella(); });
  connect(Button_Colore, &QPushButton::clicked, this, [this] { ScegliColoreCella(); });
  connect(Button_Allinea, &QPushButton::clicked, this, [this] { ScegliAllineamentoCella(); });
  // Both buttons run the same method, which flips the switch of the row. SelezionaCella shows the
  // one that fits the present state, so just one of them is visible at a time.
  connect(Button_Attiva, &QPushButton::clicked, this, [this] { AttivaDisattivaCella(); });
  connect(Button_Disattiva, &QPushButton::clicked, this, [this] { AttivaDisattivaCella(); });
  connect(Button_Duplica, &QPushButton::clicked, this, [this] { DuplicaRiga(); });
  connect(Button_Cancella, &QPushButton::clicked, this, [this] { CancellaRiga(); });
  connect(Button_Copia, &QPushButton::clicked, this, [this] { SalvaInAppunti(false); });
  connect(Button_Aggiungi, &QPushButton::clicked, this, [this] { SalvaInAppunti(true); });
  connect(Button_Incolla, &QPushButton::clicked, this, [this] { LeggiDaAppunti(); });
  Button_Adatta->setCheckable(true);
  // The state comes from AdattaColonneOk, which lives outside the window, so the choice carries
  // over to the next window opened.
  Button_Adatta->setChecked(AdattaColonneOk);
  connect(Button_Adatta, &QPushButton::clicked, this, [this](bool acceso) {
    AdattaColonneOk = acceso;
    AdattaColonne();
  });
  connect(CheckBox_Taglia, &QCheckBox::toggled, this, [this] { AggiornaTastiAppunti(); });
  AggiornaTastiAppunti();
  auto* barra = new QWidget(this);
  platform::LayoutFinestra(
      barra, {platform::LayoutRiga({Button_Carattere, Button_Disegno, Button_Colore, Button_Allinea,
                                    Button_Attiva, Button_Disattiva, platform::Elastico{}}),
              platform::LayoutRiga({Button_Duplica, Button_Cancella, Button_Copia, Button_Aggiungi,
                                    platform::Elastico{}}),
              // The text and key tables serve the additional data, the constants and the names:
              // with the tools, over every page.
              platform::LayoutRiga({Button_Incolla, CheckBox_Taglia, Button_Adatta, Button_Costanti,
                                    Button_Chiavi, platform::Elastico{}})});
  return barra;
}

// Builds the sheet sizes, the font tools and the region tool. The sizes are bound to layout
// fields; the boxes of the tools are not, because they hold only the arguments of a command and
// are not part of the layout.
QWidget* TFormModPdP::CreaPaginaDimensioni() {
  auto* pagina = new QWidget(this);
  auto* f = new QFormLayout;
  Edit1 = Testo(f, "Edit1", QStringLiteral("Annotazioni"), &TParametriDocumento::NoteModulo);
  Edit1->setPlaceholderText(
      QStringLiteral("Inserire eventuali informazioni sul modello documento"));
  Edit1->installEventFilter(this);
  Label_Altezza =
      platform::CreaControllo<QLabel>(this, "Label_Altezza", QStringLiteral("Altezza foglio"));
  // A double click on this caption is handled in eventFilter, which needs the label itself. The
  // row is therefore built by hand instead of through Intero, and the entry in interi_ has to be
  // added by hand too.
  Label_Altezza->installEventFilter(this);
  SpinEdit1 = EdNumero(this, "SpinEdit1");
  f->addRow(Label_Altezza, SpinEdit1);
  interi_.push_back({SpinEdit1, &TParametriDocumento::AltezzaFoglio});
  SpinEdit2 = Intero(f, "SpinEdit2", QStringLiteral("Larghezza foglio"),
                     &TParametriDocumento::LarghezzaFoglio);
  SpinEdit3 = Intero(f, "SpinEdit3", QStringLiteral("Spazio iniziale"),
                     &TParametriDocumento::SpazioIniziale);
  SpinEdit4 =
      Intero(f, "SpinEdit4", QStringLiteral("Spazio a sx"), &TParametriDocumento::SpazioSinistro);
  SpinEdit5 = Intero(f, "SpinEdit5", QStringLiteral("Inizio dettaglio"),
                     &TParametriDocumento::YInizioDettaglio);
  SpinEdit6 = Intero(f, "SpinEdit6", QStringLiteral("Fine dettaglio"),
                     &TParametriDocumento::YFineDettaglio);
  SpinEdit7 = Reale(f, "SpinEdit7", QStringLiteral("Passo dettaglio"),
                    &TParametriDocumento::PassoDettaglio);
  JvXPButton1 = platform::CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("Centra"));
  JvXPButton1->setToolTip(QStringLiteral("Centra lo schema rispetto al foglio"));
  Button_FineSegue =
      platform::CreaControllo<QPushButton>(this, "Button_FineSegue", QStringLiteral("Segue"));
  Button_FineSegue->setToolTip(QString::fromUtf8(
      "Imposta la fine del dettaglio al limite della scritta \xe2\x80\x9cSegue\xe2\x80\x9d"));
  f->addRow(Contenitore(platform::LayoutRiga({JvXPButton1, Button_FineSegue})));
  Label57 = platform::CreaControllo<QLabel>(this, "Label57");
  Label58 = platform::CreaControllo<QLabel>(this, "Label58");
  Label59 = platform::CreaControllo<QLabel>(this, "Label59");
  f->addRow(Label57);
  f->addRow(Label58);
  f->addRow(Label59);

  // Character tools.
  auto* gruppoCar = platform::CreaControllo<QGroupBox>(
      this, "GroupBox_Car", QStringLiteral(" Utilizza il seguente carattere per ... "));
  Edit_Font = EdCampo(this, "Edit_Font");
  Edit_Font->setText(QStringLiteral("Arial"));
  Button_Font =
      platform::CreaControllo<QPushButton>(this, "Button_Font", QStringLiteral("Carattere"));
  Button_Assegna =
      platform::CreaControllo<QPushButton>(this, "Button_Assegna", QStringLiteral("Assegna"));
  Button_Assegna->setToolTip(
      QStringLiteral("Assegna a tutti i dati del modello il carattere indicato a lato"));
  RadioGroup_Assegna = new platform::GruppoRadio(
      this, "RadioGroup_Assegna", QString(),
      {QStringLiteral("tutti i dati"), QStringLiteral("il dettaglio")}, 2);
  RadioGroup_Assegna->ImpostaItemIndex(0);
  platform::LayoutFinestra(
      gruppoCar,
      {platform::LayoutRiga({Edit_Font, Button_Font, Button_Assegna}), RadioGroup_Assegna});
  auto* gruppoVaria = platform::CreaControllo<QGroupBox>(
      this, "GroupBox_Varia", QStringLiteral(" Riduci / Aumenta i caratteri "));
  RadioGroup_Varia =
      new platform::GruppoRadio(this, "RadioGroup_Varia", QString(),
                                {QStringLiteral("riduci"), QStringLiteral("aumenta")}, 2);
  RadioGroup_Varia->ImpostaItemIndex(0);
  // Stops at 99 so that a reduction cannot reach 100 per cent, which would bring every size to 0.
  SpinEdit_Perc = platform::CreaCasellaNumero(this, "SpinEdit_Perc", 0, 99);
  Button_Varia =
      platform::CreaControllo<QPushButton>(this, "Button_Varia", QStringLiteral("Riduci"));
  Button_Varia->setToolTip(
      QStringLiteral("Modifica in % la dimensione di tutti i caratteri utilizzati nel modello"));
  platform::LayoutFinestra(
      gruppoVaria, {platform::LayoutRiga({RadioGroup_Varia, SpinEdit_Perc,
                                          new QLabel(QStringLiteral("%"), this), Button_Varia})});

  // Region tool.
  auto* gruppoReg = platform::CreaControllo<QGroupBox>(
      this, "GroupBox_Regione", QStringLiteral(" Trasla / Riduci / Azzera "));
  Edit_DaX = EdCampo(this, "Edit_DaX");
  Edit_AX = EdCampo(this, "Edit_AX");
  Edit_DaY = EdCampo(this, "Edit_DaY");
  Edit_AY = EdCampo(this, "Edit_AY");
  RadioGroup_Regione = new platform::GruppoRadio(
      this, "RadioGroup_Regione", QString(),
      {QStringLiteral("Trasla"), QStringLiteral("Riduci"), QStringLiteral("Azzera")}, 3);
  RadioGroup_Regione->ImpostaItemIndex(0);
  CheckBox_RegX = platform::CreaControllo<QCheckBox>(this, "CheckBox_RegX", QStringLiteral("X"));
  CheckBox_RegY = platform::CreaControllo<QCheckBox>(this, "CheckBox_RegY", QStringLiteral("Y"));
  Label_QuantX =
      platform::CreaControllo<QLabel>(this, "Label_QuantX", QStringLiteral("trasla la X di"));
  Edit_QuantX = EdCampo(this, "Edit_QuantX");
  Label_QuantY =
      platform::CreaControllo<QLabel>(this, "Label_QuantY", QStringLiteral("trasla la Y di"));
  Edit_QuantY = EdCampo(this, "Edit_QuantY");
  Button_Regione =
      platform::CreaControllo<QPushButton>(this, "Button_Regione", QStringLiteral("Trasla"));
  for (QLineEdit* e : {Edit_DaX, Edit_AX, Edit_DaY, Edit_AY, Edit_QuantX, Edit_QuantY})
    e->setMaximumWidth(70);
  platform::LayoutFinestra(
      gruppoReg, {platform::LayoutRiga({new QLabel(QStringLiteral("da X"), this), Edit_DaX,
                                        new QLabel(QStringLiteral(" a X"), this), Edit_AX,
                                        platform::Elastico{}}),
                  platform::LayoutRiga({new QLabel(QStringLiteral("da Y"), this), Edit_DaY,
                                        new QLabel(QStringLiteral(" a Y"), this), Edit_AY,
                                        platform::Elastico{}}),
                  platform::LayoutRiga({RadioGroup_Regione, CheckBox_RegX, CheckBox_RegY}),
                  platform::LayoutRiga(
                      {Label_QuantX, Edit_QuantX, Label_QuantY, Edit_QuantY, Button_Regione})});
  connect(RadioGroup_Regione, &platform::GruppoRadio::Cliccato, this,
          [this] { AggiornaStrumentoRegione(); });
  connect(CheckBox_RegX, &QCheckBox::toggled, this, [this] { AggiornaStrumentoRegione(); });
  connect(CheckBox_RegY, &QCheckBox::toggled, this, [this] { AggiornaStrumentoRegione(); });
  connect(Button_Regione, &QPushButton::clicked, this, [this] { TrasformaRegione(); });
  // Brings the captions and boxes in line with the first choice, since setting the index above
  // came before the signal was connected.
  AggiornaStrumentoRegione();

  auto* aiuto = new QLabel(
      QStringLiteral("Help:   Le coordinate devono essere tutte espresse in millimetri o in "
                     "decimi di millimetro, \nle X indicano la distanza dal lato sinistro fino al "
                     "punto iniziale dove deve essere stampato il dato,\nle Y indicano la "
                     "distanza dal lato superiore fino al centro dello spazio dove deve essere "
                     "stampato il dato."),
      this);
  aiuto->setWordWrap(true);

  auto* colonna = new QVBoxLayout;
  colonna->addLayout(f);
  colonna->addWidget(gruppoCar);
  colonna->addWidget(gruppoVaria);
  colonna->addWidget(gruppoReg);
  colonna->addWidget(aiuto);
  colonna->addStretch();
  EdPaginaScorrevole(pagina, colonna);

  connect(JvXPButton1, &QPushButton::clicked, this, [this] { CentraSchema(); });
  connect(Button_FineSegue, &QPushButton::clicked, this, [this] { FineDettaglioSegue(); });
  connect(Button_Font, &QPushButton::clicked, this, [this] {
    QFontDialog dialogo(QFont(Edit_Font->text()), this);
    dialogo.setObjectName(QStringLiteral("FontDialog1"));
    // Of the chosen font only the family is used; style and size picked in the dialog are ignored,
    // as Button_Assegna replaces names alone.
    if (platform::MostraModale(dialogo) == QDialog::Accepted)
      Edit_Font->setText(dialogo.selectedFont().family());
  });
  // An empty name hides the button, and AssegnaCarattere also refuses it, so the fonts of the
  // layout cannot be blanked this way.
  connect(Edit_Font, &QLineEdit::textChanged, this,
          [this](const QString& t) { Button_Assegna->setVisible(!t.isEmpty()); });
  connect(Button_Assegna, &QPushButton::clicked, this, [this] { AssegnaCarattere(); });
  connect(RadioGroup_Varia, &platform::GruppoRadio::Cliccato, this, [this](int i) {
    Button_Varia->setText(i == 1 ? QStringLiteral("Aumenta") : QStringLiteral("Riduci"));
  });
  connect(Button_Varia, &QPushButton::clicked, this, [this] { VariaCaratteri(); });
  return pagina;
}

// Builds the page of one table kind: the grid, what a click, a key and a repaint do on it, and the
// extra controls that some kinds need. The grid is created with one row more than the items, for
// the headings. The controls made here for kinds 2, 3, 5 and 6 are members used elsewhere without
// a test, so each kind has to be built once.
QWidget* TFormModPdP::CreaPaginaTabella(int tabella) {
  auto* pagina = new QWidget(this);
  const QByteArray nome = "StringGrid" + QByteArray::number(tabella);
  const int colonne = tabella == TabellaSchema ? ColonneSchema : ColonneVoce;
  platform::Griglia* g =
      platform::CreaGriglia(pagina, nome.constData(), colonne, VociTabella(tabella) + 1, 1);
  g->ImpostaModifica(true);
  StringGrid[tabella] = g;
  // The grid signals give the row first and the column second, while Cella, ImpostaCella and
  // SelezionaDaIntestazione take the column first. Swapping them compiles without a warning.
  connect(g, &platform::Griglia::cellClicked, this, [this, g, tabella](int riga, int colonna) {
    // A click on a heading selects its whole row or column.
    if (riga < 1 || colonna < 1) SelezionaDaIntestazione(*g, colonna, riga);
    SelezionaCella(riga, colonna, tabella);
  });
  // Moving with the keys also changes the active cell. The test on the page keeps a change in a
  // table that is not in view, for instance while it is being filled, from taking the selection
  // away from the visible one.
  connect(g, &platform::Griglia::currentCellChanged, this,
          [this, tabella](int riga, int colonna, int, int) {
            if (PageControl1->currentIndex() == EdPaginaTabella[tabella])
              SelezionaCella(riga, colonna, tabella);
          });
  connect(g, &platform::Griglia::cellDoubleClicked, this,
          [this, g, tabella](int riga, int colonna) {
            // The selection is set first because ApriStrumentoCella decides by the state of the
            // buttons and by the active column, not by the arguments of this signal.
            SelezionaCella(riga, colonna, tabella);
            if (tabella == TabellaSchema && colonna == 1 && riga > 0) {
              // The note of a figure from the table of figure kinds.
              QString scelto;
              ScegliDaTabella(QStringLiteral("Tipo Figura"), QStringLiteral("Descrizione"),
                              QStringLiteral("TpFigura.tab"), scelto, 0, true, true, false,
                              g->Cella(1, riga));
              if (!scelto.isEmpty()) g->ImpostaCella(1, riga, scelto);
              return;
            }
            ApriStrumentoCella();
          });
  // Called for each cell that is drawn. Alignment and text colour follow the wording of the
  // heading in row 0, so they work for both column sets. The background is left alone for fixed
  // cells, the heading row and the current cell.
  g->ColoraCella = [g, tabella](int colonna, int riga, platform::AspettoCella& a) {
    const QString titolo = g->Cella(colonna, 0);
    bool testuale = false;
    for (const char* parola : {"Campo", "Carat", "Note", "Disegno", "Prefisso", "Suffisso"})
      testuale = testuale || titolo.contains(QLatin1String(parola));
    a.allineamento = testuale ? Qt::AlignLeft : Qt::AlignRight;
    // The test is case-sensitive and the order counts: X is looked for before Y and Y before L.
    // "X1" and "X cb" turn dark red, "Y1" dark blue, and "L1" red, while the small letters in
    // "Allinea-1" do not match.
    if (titolo.contains(u'X'))
      a.testo = QColor(128, 0, 0);
    else if (titolo.contains(u'Y'))
      a.testo = QColor(0, 0, 128);
    else if (titolo.contains(u'L'))
      a.testo = QColor(255, 0, 0);
    if (a.fissa || riga == 0 || a.corrente) return;
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    // Column 10 is the "Disattiva" switch in the item tables but does not exist in the Schema
    // table, hence the test on the kind. A switched-off row, and the constants row chosen for
    // split payment, get the highlight tint over all the normal shading.
    const bool spento = tabella != TabellaSchema && CellaAttiva(g->Cella(10, riga));
    const bool split = tabella == 6 && riga == ParametriDocumento.RigaCostantiSplit;
    if (spento || split) {
      a.sfondo = QGuiApplication::palette().color(QPalette::Highlight).lighter(160);
      return;
    }
    // In the item tables these columns are the first of each group (first font, switch, second
    // font, bar code, prefix), and the darker shade makes the groups easier to follow across a
    // wide row. The name column gets half of that change.
    if (colonna == 5 || colonna == 10 || colonna == 14 || colonna == 19 || colonna == 24)
      sfondo = CambiaLuminosita(sfondo, -12);
    else if (colonna == 1)
      sfondo = CambiaLuminosita(sfondo, -6);
    a.sfondo = platform::ColoreDaBgr(sfondo);
  };
  // Tidies the cell being left so that it shows a number in the same form as a freshly filled
  // table. A text that is not a number is left as typed, so the person can see it and the save can
  // still refuse it.
  g->GestoreTasti = [this, g, tabella](int tasto, Qt::KeyboardModifiers) {
    // Enter or Tab completes the cell: numbers in format 11, switches as "S" or blank.
    const int riga = g->currentRow(), colonna = g->currentColumn();
    if (riga < 1 || colonna < 1) return false;
    (void)tasto;
    // "+" takes the cell above, "++n" the same column of row n.
    CompletaCellaGriglia(*g, 1);
    // Read after CompletaCellaGriglia, which may just have replaced the content of the cell.
    const QString testo = g->Cella(colonna, riga);
    // The Schema table has its own column meanings: 3 to 6 are the coordinates. The note is
    // compared in capitals, so "Linea verticale" works as well: with that note, 10 typed in X1 is
    // copied to X2. The copy is made from the cell and not from the number, so both ends show the
    // same text.
    if (tabella == TabellaSchema) {
      if (colonna >= 3 && colonna <= 6) {
        bool errore = false;
        const double v = ConvertiRealeFlag(testo.trimmed(), 11, errore);
        if (!errore) g->ImpostaCella(colonna, riga, TestoMisura(v));
      }
      // A vertical line keeps its X, a horizontal one its Y, at both ends.
      const QString nota = g->Cella(1, riga).toUpper();
      if (colonna == 3 && nota.contains(QStringLiteral("VERTICALE")))
        g->ImpostaCella(5, riga, g->Cella(3, riga));
      if (colonna == 4 && nota.contains(QStringLiteral("ORIZZONTALE")))
        g->ImpostaCella(6, riga, g->Cella(4, riga));
      return false;
    }
    // Leaves out the name, the fonts, the two switches, the prefix and the suffix. A list that
    // contained one of these would reformat a text that happens to be a number, such as a prefix
    // "01".
    static const std::vector<int> numeriche = {2,  3,  4,  6,  7,  8,  9,  11, 12,
                                               13, 15, 16, 17, 18, 19, 20, 21, 22};
    if (std::find(numeriche.begin(), numeriche.end(), colonna) != numeriche.end()) {
      bool errore = false;
      const double v = ConvertiRealeFlag(testo.trimmed(), 11, errore);
      if (!errore) g->ImpostaCella(colonna, riga, TestoMisura(v));
    } else if (colonna == 10 || colonna == 23) {
      g->ImpostaCella(colonna, riga, FlagInSSpazio(CellaAttiva(testo)));
    }
    return false;
  };

  std::vector<platform::ElementoLayout> sopra;
  // The controls made here belong to the additional data alone, but SelezionaCella and the row
  // tools read them for every table. CheckBox_Sposta in particular is passed to all the row
  // operations, which look at it just for this kind.
  if (tabella == TabellaDatiAggiuntivi) {
    ToolButton_DatiAgg =
        platform::CreaControllo<QToolButton>(this, "ToolButton_DatiAgg", QStringLiteral("Titoli"));
    ToolButton_DatiAgg->setToolTip(QStringLiteral(
        "Consente di impostare i Dati Aggiuntivi utilizzati per determinate gestioni"));
    ToolButton_DatiAgg->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(ToolButton_DatiAgg);
    platform::VoceMenu(menu, "Menu_Agenti", QStringLiteral("Agenti e Sub-Agenti"), nullptr,
                       [this] { ImpostaTitoliDatiAggiuntivi(TitoliDatiAggiuntivi::Agenti); });
    platform::VoceMenu(menu, "Menu_Datev", QStringLiteral("Esportazione Datev"), nullptr,
                       [this] { ImpostaTitoliDatiAggiuntivi(TitoliDatiAggiuntivi::Datev); });
    platform::VoceMenu(menu, "Menu_Filconad", QStringLiteral("Esportazione Filconad"), nullptr,
                       [this] { ImpostaTitoliDatiAggiuntivi(TitoliDatiAggiuntivi::Filconad); });
    QMenu* edi = menu->addMenu(QStringLiteral("Esportazione EDI"));
    // The three sets are written one after the other. With the box for moving rows off, a row
    // named by more than one set keeps the last text: row 26 is named by the first two sets and
    // ends with the one of the second.
    platform::VoceMenu(edi, "Menu_EdiTutti", QStringLiteral("Tutti"), nullptr, [this] {
      ImpostaTitoliDatiAggiuntivi(TitoliDatiAggiuntivi::EdiInvoic);
      ImpostaTitoliDatiAggiuntivi(TitoliDatiAggiuntivi::EdiDesadv);
      ImpostaTitoliDatiAggiuntivi(TitoliDatiAggiuntivi::EdiOrders);
    });
    platform::VoceMenu(edi, "Menu_EdiInvoic", QStringLiteral("EDI-Invoic (Fatture)"), nullptr,
                       [this] { ImpostaTitoliDatiAggiuntivi(TitoliDatiAggiuntivi::EdiInvoic); });
    platform::VoceMenu(edi, "Menu_EdiDesadv", QStringLiteral("EDI-Desadv (DdT)"), nullptr,
                       [this] { ImpostaTitoliDatiAggiuntivi(TitoliDatiAggiuntivi::EdiDesadv); });
    platform::VoceMenu(edi, "Menu_EdiOrders", QStringLiteral("EDI-Orders (Ordini)"), nullptr,
                       [this] { ImpostaTitoliDatiAggiuntivi(TitoliDatiAggiuntivi::EdiOrders); });
    ToolButton_DatiAgg->setMenu(menu);
    Button_PosDefault = platform::CreaControllo<QPushButton>(this, "Button_PosDefault",
                                                             QStringLiteral("Posizioni"));
    Button_PosDefault->setToolTip(QStringLiteral("Visualizza le posizioni dei dati di default"));
    Button_ValDefault =
        platform::CreaControllo<QPushButton>(this, "Button_ValDefault", QStringLiteral("Default"));
    Button_ValDefault->setToolTip(
        QStringLiteral("Inserisce il valore di default nella riga attiva"));
    CheckBox_Sposta = platform::CreaControllo<QCheckBox>(
        this, "CheckBox_Sposta", QStringLiteral("Spostare le righe quando si copia o si cancella"));
    CheckBox_NomeIncolla = platform::CreaControllo<QCheckBox>(
        this, "CheckBox_NomeIncolla",
        QString::fromUtf8("Nell\xe2\x80\x99incolla da appunti copiare anche il nome del campo"));
    Button_CopiaAnnot = platform::CreaControllo<QPushButton>(this, "Button_CopiaAnnot",
                                                             QStringLiteral("Annotazioni"));
    Button_CopiaAnnot->setToolTip(QStringLiteral(
        "Copia i dati della riga della descrizione del dettaglio nella riga delle annotazioni"));
    connect(Button_CopiaAnnot, &QPushButton::clicked, this, [this] { CopiaRigaAnnotazioni(); });
    connect(Button_PosDefault, &QPushButton::clicked, this, [this] { PosizioniDefault(); });
    connect(Button_ValDefault, &QPushButton::clicked, this,
            [this] { InserisciDefaultDatoAggiuntivo(); });
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    RichEdit2 = platform::CreaControllo<QTextEdit>(Panel2, "RichEdit2");
    RichEdit2->setReadOnly(true);
    RichEdit2->setMaximumHeight(90);
    // In a text box the mouse events go to the viewport and not to the box, so the filter must sit
    // there. The filter also compares with the viewport.
    RichEdit2->viewport()->installEventFilter(this);
    platform::LayoutFinestra(Panel2, {RichEdit2});
    // Hidden until MostraInfoDatiAggiuntivi shows it together with its text.
    Panel2->setVisible(false);
    sopra = {platform::LayoutRiga({ToolButton_DatiAgg, Button_PosDefault, Button_ValDefault,
                                   Button_CopiaAnnot, platform::Elastico{}}),
             platform::LayoutRiga({CheckBox_Sposta, platform::Elastico{}}),
             platform::LayoutRiga({CheckBox_NomeIncolla, platform::Elastico{}})};
  }
  if (tabella == 2) {
    Button_Costanti = platform::CreaControllo<QPushButton>(this, "Button_Costanti",
                                                           QStringLiteral("Descrizioni"));
    Button_Costanti->setToolTip(
        QStringLiteral("Consente di visualizzare la tabella con i dati costanti"));
    Button_Chiavi =
        platform::CreaControllo<QPushButton>(this, "Button_Chiavi", QStringLiteral("Chiavi"));
    Button_Chiavi->setToolTip(QStringLiteral(
        "Consente di richiamare una chiave dei dati personalizzabili nella riga attiva"));
    // One routine for both buttons. It writes to the active table and not to kind 2, because
    // SelezionaCella shows these buttons on the constants and, for the descriptions, on the names
    // too. The row must be active, otherwise no table is returned and nothing opens.
    auto tabellaTesti = [this](bool chiavi) {
      platform::Griglia* g = TabellaCorrenteGriglia();
      if (!g) return;
      QString scelto;
      if (chiavi)
        ScegliDaTabella(QStringLiteral("delle Chiavi"), QStringLiteral("Chiave"),
                        QStringLiteral("Key_PdP.tab"), scelto, 0, true, true, false, QString());
      else
        ScegliDaTabella(QStringLiteral("delle Descrizioni"), QStringLiteral("Descrizione"),
                        QStringLiteral("DescPdP.tab"), scelto, 0, true, true, false, QString());
      if (scelto.isEmpty()) return;
      // A key may also stand in the prefix or suffix column when one of these is active. In every
      // other case, and for the descriptions, the text goes to the name column.
      const int colonna =
          chiavi && (ColonnaCorrente == 24 || ColonnaCorrente == 25) ? ColonnaCorrente : 1;
      g->ImpostaCella(colonna, RigaCorrente, scelto);
      FineStrumento();
    };
    connect(Button_Costanti, &QPushButton::clicked, this, [tabellaTesti] { tabellaTesti(false); });
    connect(Button_Chiavi, &QPushButton::clicked, this, [tabellaTesti] { tabellaTesti(true); });
  }
  if (tabella == 3) {
    ComboBox1 = platform::CreaControllo<QComboBox>(this, "ComboBox1");
    ComboBox1->setMinimumWidth(200);
    // This signal comes only from a choice made by the person, so filling the list in
    // MostraParametriDocumento does not write into the table. Row 18 of Dettaglio is the one whose
    // name follows the chosen field; the field itself is read from the list when the layout is
    // stored.
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) {
      if (i >= 0) StringGrid[3]->ImpostaCella(1, 18, ComboBox1->itemText(i));
    });
    sopra.push_back(
        platform::LayoutRiga({new QLabel(QStringLiteral("Campo aggiuntivo dettaglio"), this),
                              ComboBox1, platform::Elastico{}}));
  }
  if (tabella == 5) {
    Label_cf = platform::CreaControllo<QLabel>(this, "Label_cf");
    sopra.push_back(Label_cf);
  }
  if (tabella == 6) {
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    RichEdit1 = platform::CreaControllo<QTextEdit>(Panel3, "RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setMaximumHeight(90);
    RichEdit1->viewport()->installEventFilter(this);
    platform::LayoutFinestra(Panel3, {RichEdit1});
    Panel3->setVisible(false);
  }
  if (tabella == TabellaSchema)
    sopra.push_back(new QLabel(QStringLiteral("Linee e rettangoli che servono per creare lo "
                                              "schema del documento"),
                               this));
  if (tabella == 8)
    sopra.push_back(
        new QLabel(QStringLiteral("Nomi o dati da stampare nel dettaglio dei documenti"), this));

  auto* colonna = new QVBoxLayout(pagina);
  colonna->setContentsMargins(2, 2, 2, 2);
  // An entry is either a control or a row of controls, and the two are added by different calls.
  // For each entry one of the two tests gives a pointer and the other gives null.
  for (const platform::ElementoLayout& e : sopra) {
    if (auto* const* w = std::get_if<QWidget*>(&e)) colonna->addWidget(*w);
    if (auto* const* l = std::get_if<QLayout*>(&e)) colonna->addLayout(*l);
  }
  colonna->addWidget(g, 1);
  if (tabella == TabellaDatiAggiuntivi) colonna->addWidget(Panel2);
  if (tabella == 6) colonna->addWidget(Panel3);
  return pagina;
}

// Builds the images, the article photos, the bar codes and the codes. The arrays are indexed from
// 1 like the layout's own lists, so the same n serves the control and the record. Images and codes
// are not in the bound lists: MostraParametriDocumento and LeggiFinestra treat them one by one.
QWidget* TFormModPdP::CreaPaginaImmagini() {
  auto* pagina = new QWidget(this);
  auto* colonna = new QVBoxLayout;
  auto* griglia = new QGridLayout;
  for (int n = 1; n <= NumeroImmagini; ++n) {
    auto* gruppo = new QGroupBox(QStringLiteral(" Immagine %1 ").arg(n), this);
    gruppo->setObjectName(EdNomeNumerato("GroupBox_Im", n, ""));
    CheckBoxIm[n] = new QCheckBox(QStringLiteral("Inserire"), this);
    CheckBoxIm[n]->setObjectName(EdNomeNumerato("CheckBoxIm", n, ""));
    EditIm[n] = new QLineEdit(this);
    EditIm[n]->setObjectName(EdNomeNumerato("EditIm", n, ""));
    // The helper needs a name at creation, so a passing one is given and replaced at once by the
    // numbered one.
    auto numero = [this](int m, const char* fine) {
      QSpinBox* s = EdNumero(this, "x");
      s->setObjectName(EdNomeNumerato("SpinEditIm", m, fine));
      return s;
    };
    SpinEditImx1[n] = numero(n, "x1");
    SpinEditImx2[n] = numero(n, "x2");
    SpinEditImy1[n] = numero(n, "y1");
    SpinEditImy2[n] = numero(n, "y2");
    CheckBox_CtrX[n] = new QCheckBox(QStringLiteral("Centra X"), this);
    CheckBox_CtrX[n]->setObjectName(EdNomeNumerato("CheckBox_CtrX", n, ""));
    CheckBox_CtrY[n] = new QCheckBox(QStringLiteral("Centra Y"), this);
    CheckBox_CtrY[n]->setObjectName(EdNomeNumerato("CheckBox_CtrY", n, ""));
    Button_Sfoglia[n] = new QPushButton(QStringLiteral("Sfoglia..."), this);
    Button_Sfoglia[n]->setObjectName(EdNomeNumerato("Button_Sfoglia", n, ""));
    // In a dialog a push button may be pressed by Enter from another field. With this off,
    // confirming a number does not open the file choice.
    Button_Sfoglia[n]->setAutoDefault(false);
    connect(Button_Sfoglia[n], &QPushButton::clicked, this, [this, n] { ScegliFileImmagineN(n); });
    connect(CheckBoxIm[n], &QCheckBox::toggled, this, [this] { AggiornaVisibilitaImmagini(); });
    auto* f = new QGridLayout(gruppo);
    // The captions: "Nome" first, then those of the coordinates.
    std::vector<QWidget*>& etichette = etichetteImmagini_[n];
    for (const char* testo : {"Nome", "da X1", "a X2 (=0 auto)", "da Y1", "a Y2 (=0 auto)"})
      etichette.push_back(new QLabel(QLatin1String(testo), this));
    f->addWidget(CheckBoxIm[n], 0, 0);
    f->addWidget(etichette[0], 0, 1);
    f->addWidget(EditIm[n], 0, 2, 1, 2);
    f->addWidget(Button_Sfoglia[n], 0, 4);
    f->addWidget(etichette[1], 1, 0);
    f->addWidget(SpinEditImx1[n], 1, 1);
    f->addWidget(etichette[2], 1, 2);
    f->addWidget(SpinEditImx2[n], 1, 3);
    f->addWidget(CheckBox_CtrX[n], 1, 4);
    f->addWidget(etichette[3], 2, 0);
    f->addWidget(SpinEditImy1[n], 2, 1);
    f->addWidget(etichette[4], 2, 2);
    f->addWidget(SpinEditImy2[n], 2, 3);
    f->addWidget(CheckBox_CtrY[n], 2, 4);
    // From the third image on the source can be chosen. The order of the entries is the number
    // stored in the layout, and index 0 is the one that uses the file name, so
    // AggiornaVisibilitaImmagini depends on it. Both source members are filled by the images
    // numbered 3 and 4.
    if (n >= 3) {
      QComboBox* fonte =
          platform::CreaControllo<QComboBox>(this, n == 3 ? "ComboBox3_Altro" : "ComboBox4_Altro");
      fonte->addItems({QStringLiteral("Immagine"), QStringLiteral("Allegato"),
                       QStringLiteral("Firma"), QStringLiteral("Foto")});
      (n == 3 ? ComboBox3_Altro : ComboBox4_Altro) = fonte;
      // Connected after the entries were added, because the first entry already changes the
      // current index. At that time the handler would reach for controls that have not been
      // created yet.
      connect(fonte, &QComboBox::currentIndexChanged, this,
              [this] { AggiornaVisibilitaImmagini(); });
      f->addWidget(fonte, 3, 0, 1, 2);
    }
    if (n == 1) {
      Button_LogoSx =
          platform::CreaControllo<QPushButton>(this, "Button_LogoSx", QStringLiteral("Logo sx"));
      Button_LogoSx->setToolTip(
          QStringLiteral("Imposta i dati di default del logo in alto a sinistra"));
      Button_LogoDx =
          platform::CreaControllo<QPushButton>(this, "Button_LogoDx", QStringLiteral("Logo dx"));
      Button_LogoDx->setToolTip(
          QStringLiteral("Imposta i dati di default del logo in alto a DESTRA"));
      Button_Sfondo =
          platform::CreaControllo<QPushButton>(this, "Button_Sfondo", QStringLiteral("Sfondo"));
      Button_Sfondo->setToolTip(QStringLiteral(
          "Inserisce l'immagine sull'intera pagina come sfondo. Serve quando si utilizza la "
          "stampa su carta intestata per poterla visualizzarla nel formato pdf."));
      f->addWidget(Button_LogoSx, 3, 0);
      f->addWidget(Button_LogoDx, 3, 1);
      f->addWidget(Button_Sfondo, 3, 2);
      connect(Button_LogoSx, &QPushButton::clicked, this, [this] { LogoSinistra(); });
      connect(Button_LogoDx, &QPushButton::clicked, this, [this] { LogoDestra(); });
      connect(Button_Sfondo, &QPushButton::clicked, this, [this] { SfondoPagina(); });
    }
    if (n == 2) {
      Button_Filigrana = platform::CreaControllo<QPushButton>(this, "Button_Filigrana",
                                                              QStringLiteral("Filigrana"));
      Button_Filigrana->setToolTip(
          QString::fromUtf8("Imposta i dati di Default per l\xe2\x80\x99"
                            "effetto filigrana"));
      f->addWidget(Button_Filigrana, 3, 0);
      connect(Button_Filigrana, &QPushButton::clicked, this, [this] { Filigrana(); });
    }
    griglia->addWidget(gruppo, n - 1, 0);
  }
  colonna->addLayout(griglia);

  // Photos and barcode of the detail.
  auto* righe = new QHBoxLayout;
  auto* gruppoFoto = new QGroupBox(QStringLiteral(" Foto articoli "), this);
  auto* ff = new QFormLayout(gruppoFoto);
  CheckBox_Ft = Flag(ff, "CheckBox_Ft", QStringLiteral("Inserire"), &TParametriDocumento::FotoOk);
  // The entries of a braced list are evaluated from left to right, so this order is also the order
  // of the rows in the form. The list is used later to show or hide the whole group with
  // CheckBox_Ft.
  campiFoto_ = {
      Intero(ff, "SpinEdit1_Ft", QStringLiteral("da X1"), &TParametriDocumento::FotoX1),
      Intero(ff, "SpinEdit2_Ft", QStringLiteral("a X2"), &TParametriDocumento::FotoX2),
      Intero(ff, "SpinEdit3_Ft", QStringLiteral("spazio sopra"),
             &TParametriDocumento::FotoSpazioSopra),
      Intero(ff, "SpinEdit4_Ft", QStringLiteral("altezza"), &TParametriDocumento::FotoAltezza)};
  CheckBox_PsDiv = Flag(ff, "CheckBox_PsDiv", QStringLiteral("Passo diverso"),
                        &TParametriDocumento::PassoFotoDiversoOk);
  // Not added to campiFoto_: its row depends on CheckBox_PsDiv as well, and
  // AggiornaVisibilitaImmagini treats it separately.
  Edit3 = Reale(ff, "Edit3", QStringLiteral("passo"), &TParametriDocumento::PassoFoto);
  CheckBox_Foto2 =
      Flag(ff, "CheckBox_Foto2", QStringLiteral("Usa foto 2"), &TParametriDocumento::UsaFoto2Ok);
  campiFoto_.push_back(CheckBox_PsDiv);
  campiFoto_.push_back(CheckBox_Foto2);
  auto* gruppoCb = new QGroupBox(QStringLiteral(" Codice a barre nel dettaglio "), this);
  auto* fc = new QFormLayout(gruppoCb);
  CheckBox_Cb =
      Flag(fc, "CheckBox_Cb", QStringLiteral("Inserire"), &TParametriDocumento::CodBarreOk);
  CheckBox_CfCb = Flag(fc, "CheckBox_CfCb", QStringLiteral("Stampare le cifre"),
                       &TParametriDocumento::CifreCodBarreOk);
  // Holds everything that follows CheckBox_Cb. The switch itself stays out, since hiding it would
  // leave no way to turn the bar code on again.
  campiCodBarre_ = {
      CheckBox_CfCb, Reale(fc, "Edit_xCb", QStringLiteral("X"), &TParametriDocumento::CodBarreX),
      Reale(fc, "Edit_suCb", QStringLiteral("spazio sopra"), &TParametriDocumento::CodBarreSopra),
      Reale(fc, "Edit_hCb", QStringLiteral("altezza"), &TParametriDocumento::CodBarreAltezza),
      Reale(fc, "Edit_SpCb", QStringLiteral("spessore modulo"),
            &TParametriDocumento::CodBarreSpessore)};
  // These three serve the bar codes of the items too: shown whatever the detail's code does.
  auto* gruppoCodici = new QGroupBox(QStringLiteral(" Codici a barre "), this);
  auto* fg = new QFormLayout(gruppoCodici);
  // The returned control is not kept: the entry made by Intero in interi_ is enough to fill it and
  // read it.
  Intero(fg, "SpinEdit_RdCb", QStringLiteral("riduzione modulo %"),
         &TParametriDocumento::RiduzioneModuloCb);
  Reale(fg, "Edit_SpCb2", QStringLiteral("spessore nominale"),
        &TParametriDocumento::SpessoreModuloCb);
  Intero(fg, "SpinEdit_CaCb", QStringLiteral("lunghezza massima"),
         &TParametriDocumento::LunghezzaMaxCb);
  connect(CheckBox_Ft, &QCheckBox::toggled, this, [this] { AggiornaVisibilitaImmagini(); });
  connect(CheckBox_PsDiv, &QCheckBox::toggled, this, [this] { AggiornaVisibilitaImmagini(); });
  connect(CheckBox_Cb, &QCheckBox::toggled, this, [this] { AggiornaVisibilitaImmagini(); });
  righe->addWidget(gruppoFoto);
  righe->addWidget(gruppoCb);
  righe->addWidget(gruppoCodici);

  // The codes.
  auto* codici = platform::CreaControllo<QGroupBox>(
      this, "GroupBox_Codici",
      QStringLiteral("Codici (si possono usare: [TS..]=Testata  [TD..]=Dati Agg.  [TT..]=Totali  "
                     "[EL..]=FE  [RigaInd.]=Intestatario, ai .. sostituire il numero del "
                     "campo) "));
  GroupBox_Codici = codici;
  PageControl_Codici = platform::CreaControllo<QTabWidget>(this, "PageControl_Codici");
  // The first five codes have a type and a free text, one line for each field. The page after them
  // has no type and asks for five named fields instead, but the layout keeps them in the same
  // single text.
  for (int n = 1; n <= NumeroCodici; ++n) {
    auto* p = new QWidget(this);
    CheckBox_QR[n] = new QCheckBox(QStringLiteral("Inserire"), this);
    CheckBox_QR[n]->setObjectName(EdNomeNumerato("CheckBox", n, "_QR_Code"));
    auto campo = [this](const char* lettera, int m) {
      auto* e = new QLineEdit(this);
      e->setObjectName(EdNomeNumerato("Edit", m, "_") + QLatin1String(lettera) +
                       QStringLiteral("_QR_Code"));
      e->setMaximumWidth(70);
      return e;
    };
    Edit_X_QR[n] = campo("X", n);
    Edit_Y_QR[n] = campo("Y", n);
    Edit_L_QR[n] = campo("L", n);
    Edit_H_QR[n] = campo("H", n);
    connect(CheckBox_QR[n], &QCheckBox::toggled, this, [this] { AggiornaVisibilitaImmagini(); });
    auto* l = new QGridLayout(p);
    for (const char* testo : {"X", "Y", "L", "H"})
      etichetteCodici_[n].push_back(new QLabel(QLatin1String(testo), this));
    l->addWidget(CheckBox_QR[n], 0, 0);
    l->addWidget(etichetteCodici_[n][0], 0, 1);
    l->addWidget(Edit_X_QR[n], 0, 2);
    l->addWidget(etichetteCodici_[n][1], 0, 3);
    l->addWidget(Edit_Y_QR[n], 0, 4);
    l->addWidget(etichetteCodici_[n][2], 0, 5);
    l->addWidget(Edit_L_QR[n], 0, 6);
    l->addWidget(etichetteCodici_[n][3], 0, 7);
    l->addWidget(Edit_H_QR[n], 0, 8);
    if (n <= 5) {
      ComboBox_QR[n] = new QComboBox(this);
      ComboBox_QR[n]->setObjectName(EdNomeNumerato("ComboBox", n, "_QR_Code"));
      // The order of these entries is the stored TipoCodice, so a new type can only be added at
      // the end without changing the meaning of existing layouts.
      ComboBox_QR[n]->addItems({QStringLiteral("Codice QR"), QStringLiteral("Data Matrix (ECC200)"),
                                QStringLiteral("Maxicode"), QStringLiteral("Code 128")});
      Memo_QR[n] = new QPlainTextEdit(this);
      Memo_QR[n]->setObjectName(EdNomeNumerato("Memo", n, "_Txt_QR_Code"));
      Memo_QR[n]->setMaximumHeight(70);
      l->addWidget(ComboBox_QR[n], 1, 0, 1, 3);
      l->addWidget(Memo_QR[n], 2, 0, 1, 9);
      PageControl_Codici->addTab(p, QString::number(n) + QString::fromUtf8("\xc2\xb0"));
    } else {
      auto sepa = [this](const char* nome) {
        auto* e = EdCampo(this, nome);
        return e;
      };
      Edit1_Ben = sepa("Edit1_Ben");
      Edit2_IBAN = sepa("Edit2_IBAN");
      Edit3_BIC = sepa("Edit3_BIC");
      Edit4_Imp = sepa("Edit4_Imp");
      Edit5_Caus = sepa("Edit5_Caus");
      auto* f = new QFormLayout;
      f->addRow(QStringLiteral("Beneficiario"), Edit1_Ben);
      f->addRow(QStringLiteral("IBAN"), Edit2_IBAN);
      f->addRow(QStringLiteral("BIC (opzionale)"), Edit3_BIC);
      f->addRow(QStringLiteral("Importo"), Edit4_Imp);
      f->addRow(QStringLiteral("Causale"), Edit5_Caus);
      l->addLayout(f, 1, 0, 1, 9);
      PageControl_Codici->addTab(p, QStringLiteral("SEPA"));
    }
  }
  platform::LayoutFinestra(codici, {PageControl_Codici});
  righe->addStretch();
  colonna->addLayout(righe);
  colonna->addWidget(codici);
  colonna->addStretch();
  EdPaginaScorrevole(pagina, colonna);
  return pagina;
}

// Builds the general settings in one scrolling column. Most of them are bound by the helpers and
// need no further code. The orientation, the double print, the categories and the two colours are
// not, so they appear by hand in MostraParametriDocumento and again in LeggiFinestra.
QWidget* TFormModPdP::CreaPaginaPreferenze() {
  auto* pagina = new QWidget(this);
  auto* f1 = new QFormLayout;
  ComboBox_St = platform::CreaControllo<QComboBox>(this, "ComboBox_St");
  // The index in this list is the value stored as Orientamento, so the order must stay as it is.
  ComboBox_St->addItems(
      {QStringLiteral("Qualsiasi"), QStringLiteral("Orizzontale"), QStringLiteral("Verticale")});
  f1->addRow(QStringLiteral("Orientamento"), ComboBox_St);
  auto* doppia = platform::CreaControllo<QGroupBox>(
      this, "GroupBox_StDp", QStringLiteral(" Stampa doppia sullo stesso foglio "));
  RadioButton_StDpNo =
      platform::CreaControllo<QRadioButton>(this, "RadioButton_StDpNo", QStringLiteral("No"));
  RadioButton_StDpVt =
      platform::CreaControllo<QRadioButton>(this, "RadioButton_StDpVt", QStringLiteral("2 vert."));
  RadioButton_StDpOr =
      platform::CreaControllo<QRadioButton>(this, "RadioButton_StDpOr", QStringLiteral("2 oriz."));
  platform::LayoutFinestra(
      doppia, {platform::LayoutRiga({RadioButton_StDpNo, RadioButton_StDpVt, RadioButton_StDpOr})});
  f1->addRow(doppia);
  Flag(f1, "CheckBox8", QStringLiteral("Riduci i caratteri che non entrano nella lunghezza"),
       &TParametriDocumento::RiduciCaratteriOk);
  Flag(f1, "CheckBox2", QStringLiteral("Immagini adattate"), &TParametriDocumento::StretchDrawOk);
  Flag(f1, "CheckBox_StBollt", QStringLiteral("Stampa la serie dopo il numero"),
       &TParametriDocumento::StampaBollettarioOk);
  Flag(f1, "CheckBox6", QStringLiteral("Stampa l'anno dopo il numero"),
       &TParametriDocumento::StampaAnnoOk);
  Flag(f1, "CheckBox7", QStringLiteral("Stampa \"N.\" prima del numero"),
       &TParametriDocumento::StampaPrefissoNOk);
  Intero(f1, "SpinEdit8", QStringLiteral("Cifre del numero"), &TParametriDocumento::CifreNumeroDoc);
  Flag(f1, "CheckBox_IvaC", QStringLiteral("Importi IVA compresa nel dettaglio"),
       &TParametriDocumento::ImportiIvaCompresaOk);
  Flag(f1, "CheckBox_nc", QStringLiteral("Codice articolo senza lotto"),
       &TParametriDocumento::SoloCodiceOk);
  Intero(f1, "SpinEdit14", QStringLiteral("Variazione carattere stampa"),
         &TParametriDocumento::VariazioneCarattere);
  Intero(f1, "SpinEdit14_Pdf", QStringLiteral("Variazione carattere pdf"),
         &TParametriDocumento::VariazioneCaratterePdf);
  RadioGroup1 =
      new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Categorie :  stampare ... "),
                                {QStringLiteral("Numero"), QStringLiteral("Descrizione"),
                                 QStringLiteral("Numero e Descrizione")},
                                3);
  f1->addRow(RadioGroup1);
  Flag(f1, "CheckBox4", QStringLiteral("Differenziare le annotazioni inserite nel dettaglio"),
       &TParametriDocumento::AnnotazioniDiverseOk);
  Reale(f1, "SpinEdit9", QStringLiteral("Passo annotazioni"),
        &TParametriDocumento::PassoAnnotazioni);
  Flag(f1, "CheckBox10", QStringLiteral("Descrizioni IVA solo per IVA esente"),
       &TParametriDocumento::SoloIvaEsenteOk);
  Flag(f1, "CheckBox_DivDesc", QStringLiteral("Dividi le descrizioni lunghe su più righe"),
       &TParametriDocumento::DividiDescrizioniOk);

  auto* f2 = new QFormLayout;
  CheckBox_sep =
      Flag(f2, "CheckBox_sep", QStringLiteral("Inserire una Riga separatrice nel dettaglio"),
           &TParametriDocumento::RigaSepOk);
  Edit_sepX1 = Reale(f2, "Edit_sepX1", QStringLiteral("da X1"), &TParametriDocumento::RigaSepX1);
  Edit_sepX2 = Reale(f2, "Edit_sepX2", QStringLiteral("a X2"), &TParametriDocumento::RigaSepX2);
  Edit_sepSp =
      Reale(f2, "Edit_sepSp", QStringLiteral("spazio sotto"), &TParametriDocumento::RigaSepSpazio);
  Panel_sep = platform::CreaControllo<QPushButton>(this, "Panel_sep");
  Panel_sep->setMaximumWidth(60);
  f2->addRow(QStringLiteral("colore"), Panel_sep);
  Button_DefSep =
      platform::CreaControllo<QPushButton>(this, "Button_DefSep", QStringLiteral("Default"));
  Button_DefSep->setToolTip(
      QStringLiteral("Imposta i parametri di default per la riga separatrice"));
  f2->addRow(Button_DefSep);
  CheckBox_PrzDiv = Flag(f2, "CheckBox_PrzDiv", QStringLiteral("solo su righe con Importi <> 0"),
                         &TParametriDocumento::RigaSepSoloImportiOk);
  CheckBox_Dopo =
      Flag(f2, "CheckBox_Dopo", QStringLiteral("dopo"), &TParametriDocumento::RigaSepDopoOk);
  CheckBox_RigVuote = Flag(f2, "CheckBox_RigVuote", QStringLiteral("solo su righe vuote"),
                           &TParametriDocumento::RigaSepSoloVuoteOk);
  CheckBox_ChSc = Flag(f2, "CheckBox_ChSc",
                       QStringLiteral("Righe chiare/scure per facilitare la lettura del dettaglio"),
                       &TParametriDocumento::RigheAlterneOk);
  Edit_ChScX1 =
      Reale(f2, "Edit_ChScX1", QStringLiteral("da X1"), &TParametriDocumento::RigheAlterneX1);
  Edit_ChScX2 =
      Reale(f2, "Edit_ChScX2", QStringLiteral("a X2"), &TParametriDocumento::RigheAlterneX2);
  Panel_ChSc = platform::CreaControllo<QPushButton>(this, "Panel_ChSc");
  Panel_ChSc->setMaximumWidth(60);
  f2->addRow(QStringLiteral("colore"), Panel_ChSc);
  Button_DefChSc =
      platform::CreaControllo<QPushButton>(this, "Button_DefChSc", QStringLiteral("Default"));
  Button_DefChSc->setToolTip(
      QStringLiteral("Imposta i parametri di default per la riga separatrice"));
  f2->addRow(Button_DefChSc);
  CheckBox9 = Flag(f2, "CheckBox9", QString::fromUtf8("Dettaglio su più colonne"),
                   &TParametriDocumento::DettaglioColonneOk);
  SpinEdit10 =
      Intero(f2, "SpinEdit10", QStringLiteral("N. colonne"), &TParametriDocumento::NumeroColonne);
  Edit2 = Reale(f2, "Edit2", QStringLiteral("Larghezza"), &TParametriDocumento::LarghezzaColonne);
  Intero(f2, "SpinEdit11", QStringLiteral("Riga costanti split payment"),
         &TParametriDocumento::RigaCostantiSplit);
  Intero(f2, "SpinEdit15", QStringLiteral("Riga dati aggiuntivi del cambio"),
         &TParametriDocumento::RigaCambio);
  Flag(f2, "CheckBox_Retro", QStringLiteral("Pagina finale aggiuntiva"),
       &TParametriDocumento::PaginaRetroOk);
  Testo(f2, "Edit4", QStringLiteral("Righe da stampare"), &TParametriDocumento::RigheDaStampare);
  Testo(f2, "Edit5", QStringLiteral("Scritta sconto 100%"), &TParametriDocumento::ScrittaSconto100);
  CheckBox_Pz = Flag(f2, "CheckBox_Pz", QStringLiteral("Non stampare N. Pezzi"),
                     &TParametriDocumento::NonStampareNPezziOk);
  // Not shown, but still bound: the stored value is put into the box and read back from it, so it
  // passes through a save unchanged.
  CheckBox_Pz->setVisible(false);
  Flag(f2, "CheckBox11", QStringLiteral("Sdoppia i dati con \"|\""),
       &TParametriDocumento::SdoppiaDatiOk);
  Button_Cortesia = platform::CreaControllo<QPushButton>(this, "Button_Cortesia",
                                                         QStringLiteral("Copia di cortesia"));
  Button_Cortesia->setToolTip(
      QString::fromUtf8("Stampa sul documento la scritta \xe2\x80\x9c"
                        "Copia di cortesia\xe2\x80\x9d"));
  f2->addRow(Button_Cortesia);

  // Connected to the click and not to the change of state, so filling the window does not call it.
  // AggiornaVisibilitaModulo may insert defaults taken from EstensioneSchema, which during a fill
  // is measured only later; MostraParametriDocumento calls it at the right moment.
  for (QCheckBox* c : {CheckBox_sep, CheckBox_PrzDiv, CheckBox_ChSc, CheckBox9})
    connect(c, &QCheckBox::clicked, this, [this] { AggiornaVisibilitaModulo(); });
  connect(Panel_sep, &QPushButton::clicked, this, [this] { ScegliColorePannello(Panel_sep); });
  connect(Panel_ChSc, &QPushButton::clicked, this, [this] { ScegliColorePannello(Panel_ChSc); });
  connect(Button_DefSep, &QPushButton::clicked, this, [this] { DefaultRigaSeparatrice(); });
  connect(Button_DefChSc, &QPushButton::clicked, this, [this] { DefaultRigheChiareScure(); });
  connect(Button_Cortesia, &QPushButton::clicked, this, [this] { CopiaDiCortesia(); });

  auto* riga = new QVBoxLayout;
  riga->addLayout(f1);
  riga->addLayout(f2);
  riga->addStretch();
  EdPaginaScorrevole(pagina, riga);
  return pagina;
}

// --- Filling.

void TFormModPdP::ImpostaColorePannello(QPushButton* pannello, int colore) {
  // Place 1 of colori_ belongs to Panel_sep and place 2 to the other panel; ColorePannello uses
  // the same rule. The colour is kept as given, even when negative, and only the painted one is
  // raised to 0, so showing a layout does not change the stored number.
  const int i = pannello == Panel_sep ? 1 : 2;
  colori_[i] = colore;
  const int c = std::max(0, colore);
  const QColor q = platform::ColoreDaBgr(c);
  pannello->setStyleSheet(QStringLiteral("background-color: %1").arg(q.name()));
}

int TFormModPdP::ColorePannello(const QPushButton* pannello) const {
  return colori_[pannello == Panel_sep ? 1 : 2];
}

// The colour goes in and out through the same variable, and the panel changes only when the choice
// was confirmed.
void TFormModPdP::ScegliColorePannello(QPushButton* pannello) {
  int colore = ColorePannello(pannello);
  if (ScegliColoreModulo(colore)) ImpostaColorePannello(pannello, colore);
}

// Prepares a window already built for one opening: fills it, then applies what depends on the
// purpose of the layout, and finally draws the preview. ParametriDocumento must hold the layout to
// edit before the call, since the filling reads it from there.
void TFormModPdP::PreparaApertura(const AperturaEditorModulo& a) {
  setWindowTitle(a.caption);
  MostraParametriDocumento();
  Edit1->setToolTip(a.suggerimentoNome);
  // The page numbers are those of EdNomiPagine. Purpose 0 shows all four of these pages; purpose 1
  // drops the additional data and the customers or suppliers; purpose 2 drops the additional data,
  // the names and the articles. A hidden page is still filled and read, so its content survives a
  // save.
  PageControl1->setTabVisible(2, a.modoModulo == 0);
  PageControl1->setTabVisible(5, a.modoModulo != 1);
  PageControl1->setTabVisible(10, a.modoModulo != 2);
  PageControl1->setTabVisible(11, a.modoModulo != 2);
  CheckBox_Rettangoli->setChecked(a.rettangoli);
  // The caption of the fourth source changes with the opening, while its index, which is what the
  // layout stores, stays 3.
  ComboBox3_Altro->setItemText(3, a.voceFoto);
  ComboBox4_Altro->setItemText(3, a.voceFoto);
  Button_ImportaO->setVisible(a.originali);
  Button_ImportaP->setText(a.originali ? QStringLiteral("Importa P") : QStringLiteral("Importa"));
  Button_ImportaP->setToolTip(
      a.originali ? QStringLiteral("Copia i dati da un altro file parametri contenuto nella "
                                   "cartella dei Moduli Personalizzati")
                  : QStringLiteral("Copia i dati da un altro file parametri"));
  // Has to come after the filling, because AggiornaVisibilitaImmagini runs inside it and sets the
  // visibility of this same button.
  Button_PdfTwin->setVisible(a.pulsanteGemello);
  PageControl_Codici->setCurrentIndex(a.paginaCodici);
  PageControl1->setCurrentIndex(0);
  // Setting the page gives no signal when page 0 is already the current one, so the selection is
  // cleared explicitly.
  SelezionaCella(0, 0, 0);
  AggiornaAnteprima();
}

bool TFormModPdP::RettangoliMostrati() const {
  return CheckBox_Rettangoli->isChecked();
}

// Fills every control from ParametriDocumento and is used for the opening, for an import and after
// the region tool. What the person typed since the window was last read is replaced. The order
// matters near the end: the tables widen EstensioneSchema, and the labels and default values that
// follow are taken from it.
void TFormModPdP::MostraParametriDocumento() {
  const TParametriDocumento& p = ParametriDocumento;
  // The copy is taken together with the filling, so it is exactly what the cells show.
  // LeggiFinestra compares texts with this copy and not with ParametriDocumento, which the preview
  // may have changed in the meantime.
  originale_ = p;
  for (const LegameIntero& l : interi_) l.w->setValue(p.*(l.campo));
  for (const LegameReale& l : reali_) l.w->setText(TestoMisura(p.*(l.campo)));
  for (const LegameFlag& l : flag_) l.w->setChecked(p.*(l.campo));
  for (const LegameTesto& l : testi_) l.w->setText(p.*(l.campo));
  ComboBox_St->setCurrentIndex(LimitaIndice(p.Orientamento, ComboBox_St->count()));
  RadioGroup1->ImpostaItemIndex(LimitaIndice(p.TipoStampaCategorie, RadioGroup1->Conta()));
  // The layout has two flags for three buttons. If both are set, the vertical one wins and the
  // horizontal button stays off.
  RadioButton_StDpVt->setChecked(p.StampaDoppiaVert);
  RadioButton_StDpOr->setChecked(!p.StampaDoppiaVert && p.StampaDoppiaOriz);
  RadioButton_StDpNo->setChecked(!p.StampaDoppiaVert && !p.StampaDoppiaOriz);
  ImpostaColorePannello(Panel_sep, p.RigaSepColore);
  ImpostaColorePannello(Panel_ChSc, p.RigheAlterneColore);

  // The additional detail field: the articles registry's field names.
  ComboBox1->clear();
  if (ArchivioArticoli)
    for (int i = 1;; ++i) {
      const QString nome = NomeCampoArchivio(ArchivioArticoli, i);
      // The number of fields is not known here, so the list ends at the first empty name.
      if (nome.isEmpty()) break;
      ComboBox1->addItem(nome);
    }
  // A stored field that is not in the list gives index -1 and leaves the box without a choice.
  // LeggiFinestra relies on this to keep the stored name.
  ComboBox1->setCurrentIndex(ComboBox1->findText(p.CampoAggDettaglio));

  for (int n = 1; n <= NumeroImmagini; ++n) {
    const ImmagineModulo& im = p.ImmaginiModulo[n];
    CheckBoxIm[n]->setChecked(im.ImmagineOk);
    EditIm[n]->setText(im.NomeImmagine);
    SpinEditImx1[n]->setValue(im.X1);
    SpinEditImx2[n]->setValue(im.X2);
    SpinEditImy1[n]->setValue(im.Y1);
    SpinEditImy2[n]->setValue(im.Y2);
    CheckBox_CtrX[n]->setChecked(im.CentraX);
    CheckBox_CtrY[n]->setChecked(im.CentraY);
  }
  ComboBox3_Altro->setCurrentIndex(LimitaIndice(p.OrigineImmagine3, 4));
  ComboBox4_Altro->setCurrentIndex(LimitaIndice(p.OrigineImmagine4, 4));
  for (int n = 1; n <= NumeroCodici; ++n) {
    const CodiceModulo& c = p.CodiciModulo[n];
    CheckBox_QR[n]->setChecked(c.CodiceOk);
    Edit_X_QR[n]->setText(TestoMisura(c.CodiceX));
    Edit_Y_QR[n]->setText(TestoMisura(c.CodiceY));
    Edit_L_QR[n]->setText(TestoMisura(c.CodiceL));
    Edit_H_QR[n]->setText(TestoMisura(c.CodiceH));
    QString testo = c.TestoCodice;
    QStringList linee;
    while (!testo.isEmpty()) linee << CampoSuccessivoTag(testo);
    if (n <= 5) {
      ComboBox_QR[n]->setCurrentIndex(LimitaIndice(c.TipoCodice, 4));
      Memo_QR[n]->setPlainText(linee.join(u'\n'));
    } else {
      QLineEdit* campi[] = {Edit1_Ben, Edit2_IBAN, Edit3_BIC, Edit4_Imp, Edit5_Caus};
      // A stored text may hold fewer than five fields; the boxes without one are emptied, so
      // nothing remains from a layout shown before.
      for (int k = 0; k < 5; ++k) campi[k]->setText(k < linee.size() ? linee[k] : QString());
    }
  }

  // Must come before the tables, because each row shown can only widen the extent. Without it, the
  // extent of the former layout would still be included.
  AzzeraEstensioneSchema(p.LarghezzaFoglio, p.AltezzaFoglio);
  const int tipo = TipoDocumento;
  for (int t = 1; t <= TabelleEditor; ++t) {
    platform::Griglia& g = *StringGrid[t];
    platform::AggiornamentoGriglia blocco(g);
    g.setRowCount(VociTabella(t) + 1);
    // The figures have their own record, columns and notes, so this kind is finished here and does
    // not reach SezioneTabella, which gives null for it.
    if (t == TabellaSchema) {
      ImpostaColonneSchema(g);
      for (int i = 1; i <= NumeroFigure; ++i) {
        g.ImpostaCella(0, i, InteroInTestoVuoto(i));
        MostraFiguraInRiga(g, p.FigureSchema[i], p.NoteFigure[i], i);
      }
      continue;
    }
    ImpostaColonneParametri(g, LetteraTabella(t));
    const RecParDoc2* sezione = SezioneTabella(p, t);
    for (int i = 1; i <= VociTabella(t); ++i) {
      // The name in column 1 has a different origin for each kind. Those of kinds 2, 6 and 8 are
      // part of the layout and are read back by LeggiFinestra. The others come from the catalogues
      // or the registries and are only shown, so a change typed there is not stored.
      QString nome;
      switch (t) {
        case 1:
          nome = NomeCampoTestata(tipo, i);
          break;
        case 2:
          nome = p.NomiDatiAggiuntivi[i];
          break;
        case 3:
          nome = NomeCampoDettaglio(tipo, i);
          break;
        case 4:
          nome = NomeCampoTotali(tipo, i);
          break;
        case 5:
          // The same page serves customers and suppliers. The document type decides which registry
          // gives the names, and further down it also decides the caption of the page.
          nome = NomeCampoArchivio(DocDiVendita(tipo) ? ArchivioClienti : ArchivioFornitori, i);
          break;
        case 6:
          nome = p.TestiCostanti[i];
          break;
        case 8:
          nome = p.TestiNomi[i];
          break;
        case 9:
          nome = NomeCampoArchivio(ArchivioArticoli, i);
          break;
        case 10:
          nome = NomeCampoElettronico(i);
          break;
        default:
          break;
      }
      // Constants 211 to 240 print on the last page only: marked with an asterisk.
      g.ImpostaCella(0, i, t == 6 && i >= 211 ? u'*' + QString::number(i) : InteroInTestoVuoto(i));
      g.ImpostaCella(1, i, nome);
      MostraParametroInRiga(g, sezione[i], i);
    }
  }
  const QString parte =
      DocDiVendita(tipo) ? QStringLiteral("Clienti ") : QStringLiteral("Fornitori");
  PageControl1->setTabText(5, parte);
  Label_cf->setText(QStringLiteral("Campi dell'anagrafica ") + parte +
                    QStringLiteral(" da stampare nel documento"));
  // These calls come last on purpose: the labels show the measured extent, and
  // AggiornaVisibilitaModulo may take its defaults from it.
  MostraEtichetteSchema();
  AggiornaVisibilitaModulo();
  AggiornaVisibilitaImmagini();
  AdattaColonne();
}

// Shows the extent measured by the last fill, not one that follows each typed cell. The third
// label reads item 14 of Testata, the "Segue" text, from ParametriDocumento. FineDettaglioSegue
// uses the same row of the table.
void TFormModPdP::MostraEtichetteSchema() {
  const RecEstensioneSchema& e = EstensioneSchema;
  Label57->setText(QStringLiteral("Dimensioni Schema: - Orizzontali Min ") +
                   TestoMisura(e.MinimoX) + QStringLiteral("   Max ") + TestoMisura(e.MassimoX));
  Label58->setText(QStringLiteral("- Verticali Min ") + TestoMisura(e.MinimoY) +
                   QStringLiteral("   Max ") + TestoMisura(e.MassimoY));
  const RecParDoc2& segue = ParametriDocumento.SezTestata[14];
  Label59->setText(QStringLiteral("Posizione scritta \"Segue\" x1=") + TestoMisura(segue.x1) +
                   QStringLiteral("  y1=") + TestoMisura(segue.y1));
}

// --- Storing.

TParametriDocumento TFormModPdP::LeggiFinestra(bool& errore) {
  // Every table concludes its edit before any cell is read, so that the cell being typed in is
  // counted. The method then builds a new layout and returns it without touching the globals,
  // which lets the preview, the search and the save each decide what to do with it.
  for (int t = 1; t <= TabelleEditor; ++t) StringGrid[t]->ConcludiModifica();
  const TParametriDocumento& o = originale_;
  // Starts from a copy of the working layout, so a field that has no control in the window keeps
  // its value. The comparison of texts uses o, the layout that was shown.
  TParametriDocumento p = ParametriDocumento;
  for (const LegameIntero& l : interi_) p.*(l.campo) = l.w->value();
  // The errore flag runs through all the number fields and cells and is never cleared here, so
  // after the call it tells whether any of them was wrong, but not which one.
  for (const LegameReale& l : reali_)
    p.*(l.campo) = LeggiRealeCella(l.w->text(), o.*(l.campo), errore);
  for (const LegameFlag& l : flag_) p.*(l.campo) = l.w->isChecked();
  for (const LegameTesto& l : testi_) p.*(l.campo) = l.w->text();
  p.Orientamento = ComboBox_St->currentIndex();
  // An index below 0, with no button chosen, is stored as 0, the first entry.
  p.TipoStampaCategorie = std::max(0, RadioGroup1->ItemIndex());
  p.StampaDoppiaVert = RadioButton_StDpVt->isChecked();
  p.StampaDoppiaOriz = RadioButton_StDpOr->isChecked();
  p.RigaSepColore = ColorePannello(Panel_sep);
  p.RigheAlterneColore = ColorePannello(Panel_ChSc);
  // A field that is not among the registry's keeps its stored value.
  if (ComboBox1->currentIndex() >= 0) p.CampoAggDettaglio = ComboBox1->currentText();
  for (int n = 1; n <= NumeroImmagini; ++n) {
    ImmagineModulo& im = p.ImmaginiModulo[n];
    im.ImmagineOk = CheckBoxIm[n]->isChecked();
    im.NomeImmagine = EditIm[n]->text();
    im.X1 = SpinEditImx1[n]->value();
    im.X2 = SpinEditImx2[n]->value();
    im.Y1 = SpinEditImy1[n]->value();
    im.Y2 = SpinEditImy2[n]->value();
    im.CentraX = CheckBox_CtrX[n]->isChecked();
    im.CentraY = CheckBox_CtrY[n]->isChecked();
  }
  p.OrigineImmagine3 = ComboBox3_Altro->currentIndex();
  p.OrigineImmagine4 = ComboBox4_Altro->currentIndex();
  for (int n = 1; n <= NumeroCodici; ++n) {
    CodiceModulo& c = p.CodiciModulo[n];
    const CodiceModulo& oc = o.CodiciModulo[n];
    c.CodiceOk = CheckBox_QR[n]->isChecked();
    c.CodiceX = LeggiRealeCella(Edit_X_QR[n]->text(), oc.CodiceX, errore);
    c.CodiceY = LeggiRealeCella(Edit_Y_QR[n]->text(), oc.CodiceY, errore);
    c.CodiceL = LeggiRealeCella(Edit_L_QR[n]->text(), oc.CodiceL, errore);
    c.CodiceH = LeggiRealeCella(Edit_H_QR[n]->text(), oc.CodiceH, errore);
    QStringList linee;
    if (n <= 5) {
      c.TipoCodice = ComboBox_QR[n]->currentIndex();
      // Splitting an empty text still gives one empty line, and that would be stored as one empty
      // field. The next line therefore clears the list.
      linee = Memo_QR[n]->toPlainText().split(u'\n');
      if (Memo_QR[n]->toPlainText().isEmpty()) linee.clear();
    } else {
      // The payment code has no type to choose, so 0 is stored. Its five boxes always give five
      // fields in this order, empty ones included, because on showing them the position alone
      // tells which field is which.
      c.TipoCodice = 0;
      for (QLineEdit* e : {Edit1_Ben, Edit2_IBAN, Edit3_BIC, Edit4_Imp, Edit5_Caus})
        linee << e->text();
    }
    // Each line is closed by the field mark, the last one too: the lines "A" and "B" become
    // "A<i>B<i>". A mark typed inside a line is replaced by a blank, or it would split the line in
    // two when shown again.
    QString testo;
    for (QString linea : linee)
      testo += linea.replace(QStringLiteral("<i>"), QStringLiteral(" ")) + QStringLiteral("<i>");
    // A text the window shows unchanged keeps its stored form.
    QString mostrato = oc.TestoCodice, ricomposto;
    while (!mostrato.isEmpty()) ricomposto += CampoSuccessivoTag(mostrato) + QStringLiteral("<i>");
    // A text stored as "A<i>B" is shown as two lines and would come back as "A<i>B<i>". Rebuilding
    // the stored text in the same way gives the same result, so the shorter stored form is kept
    // and a layout that was not changed is not rewritten.
    c.TestoCodice = testo == ricomposto ? oc.TestoCodice : testo;
  }

  for (int t = 1; t <= TabelleEditor; ++t) {
    const platform::Griglia& g = *StringGrid[t];
    if (t == TabellaSchema) {
      for (int i = 1; i <= NumeroFigure; ++i) {
        // The original record of the same position is passed along, so values are compared by row.
        // A row moved by the insert or delete tools is compared with the item that stood there
        // before and is normally read from its text.
        p.FigureSchema[i] = LeggiFiguraDaRiga(g, i, o.FigureSchema[i], errore);
        p.NoteFigure[i] = g.Cella(1, i);
      }
      continue;
    }
    RecParDoc2* sezione = SezioneTabella(p, t);
    const RecParDoc2* sezioneOriginale = SezioneTabella(o, t);
    for (int i = 1; i <= VociTabella(t); ++i) {
      // The layout and its original are taken from the same kind and the same row, so an untouched
      // cell finds the exact value it was written from.
      sezione[i] = LeggiParametroDaRiga(g, i, sezioneOriginale[i], errore);
      if (t == 2) p.NomiDatiAggiuntivi[i] = g.Cella(1, i);
      if (t == 6) p.TestiCostanti[i] = g.Cella(1, i);
      if (t == 8) p.TestiNomi[i] = g.Cella(1, i);
    }
  }
  return p;
}

// Reads the window, checks it, updates the globals and writes the files, in this order. It returns
// true only when everything asked for was written, and the OK button closes the window on that
// answer alone. With nomiSoloModulo the names of the additional data stay inside this layout and
// neither NomeDatoAggiuntivo nor the type's parameters are changed.
bool TFormModPdP::SalvaParametriFinestra(const QString& file, bool nomiSoloModulo, bool tipoSalva) {
  bool errore = false;
  TParametriDocumento p = LeggiFinestra(errore);
  if (errore) {
    // Nothing is stored with a 0 in place of what was typed: the person corrects it first.
    SegnalaDatiErrati(true, file);
    return false;
  }
  // The write below receives only the file name, so the working layout has to be in place first.
  ParametriDocumento = p;
  ModuloMemorizzato = p;
  if (!nomiSoloModulo)
    for (int i = 1; i <= VociDatiAggiuntivi; ++i) NomeDatoAggiuntivo[i] = p.NomiDatiAggiuntivi[i];
  if (!SalvaParametriDocumento(file)) return false;
  // From here on the stored layout is the one to compare with. After a failed write this line is
  // not reached, and the cells are still compared with the values that were last shown.
  originale_ = ParametriDocumento;
  // The type's parameters hold the names of the additional data: a failed write (already told
  // to the person) keeps the window open, as a failed layout does.
  if (tipoSalva && !nomiSoloModulo && ModoModulo == 0 &&
      !SalvaParamDoc(NomeFileSysDoc(TipoDocumento, SerieDocumento)))
    return false;
  return true;
}

// --- The tables and their tools.

platform::Griglia* TFormModPdP::Tabella(int tabella) const {
  // Any number outside 1 to 10 gives null, among them the 0 that SelezionaCella receives when a
  // page is shown.
  return tabella >= 1 && tabella <= TabelleEditor ? StringGrid[tabella] : nullptr;
}

// The single test behind all the row tools: no active row means no table, and each tool then
// returns at once. A tool may therefore be called even when a click on a heading left its button
// enabled.
platform::Griglia* TFormModPdP::TabellaCorrenteGriglia() const {
  if (RigaCorrente < 1) return nullptr;
  return Tabella(TabellaCorrente);
}

// Gives the keyboard back to the table after a button or a dialog took it, and repaints it,
// because one changed cell can alter the shading of its whole row.
void TFormModPdP::FineStrumento() {
  if (platform::Griglia* g = Tabella(TabellaCorrente)) {
    g->setFocus();
    g->viewport()->update();
  }
}

// The one place where the active cell is recorded and where the tools are adapted to it. It is
// called with zeros to say that nothing is selected. The other tools read the three numbers set
// here and do not ask the grid for its current cell.
void TFormModPdP::SelezionaCella(int riga, int colonna, int tabella) {
  RigaCorrente = riga;
  ColonnaCorrente = colonna;
  TabellaCorrente = tabella;
  const bool voci = tabella >= 1 && tabella <= TabelleEditor && tabella != TabellaSchema;
  // Columns 9 and 18 are the alignments. Leaving the font button off there makes
  // ApriStrumentoCella go on to the alignment tool, so this condition also steers the double
  // click.
  Button_Carattere->setEnabled(voci && colonna != 9 && colonna != 18);
  const bool riga_ = tabella >= 1 && tabella <= TabelleEditor && riga > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{Button_Duplica, Button_Cancella, Button_Copia,
                                                    Button_Aggiungi, Button_Incolla, Button_Adatta,
                                                    CheckBox_Taglia})
    w->setEnabled(riga_);
  CheckBox_Taglia->setVisible(riga_);
  Button_Disegno->setEnabled(tabella == TabellaSchema && colonna <= 6);
  Button_Colore->setEnabled(tabella == TabellaSchema && (colonna == 7 || colonna == 9));
  Button_Allinea->setEnabled(voci);
  // The cell is read only when voci has already shown that the table exists, so the order of the
  // conditions keeps a table number of 0 away from the array.
  const bool disattivato = voci && riga > 0 && CellaAttiva(StringGrid[tabella]->Cella(10, riga));
  Button_Attiva->setVisible(voci && disattivato);
  Button_Disattiva->setVisible(voci && !disattivato);
  const bool datiAgg = tabella == TabellaDatiAggiuntivi;
  ToolButton_DatiAgg->setEnabled(datiAgg);
  Button_PosDefault->setVisible(datiAgg);
  Button_ValDefault->setVisible(datiAgg);
  Button_CopiaAnnot->setVisible(datiAgg);
  CheckBox_Sposta->setVisible(datiAgg);
  // The descriptions serve the three kinds whose names are free text of the layout: additional
  // data, constants and names. The keys are offered for the first two.
  Button_Costanti->setVisible(tabella == 2 || tabella == 6 || tabella == 8);
  Button_Chiavi->setVisible(tabella == 2 || tabella == 6);
  if (platform::Griglia* g = Tabella(tabella)) g->viewport()->update();
}

// Whether the rows below move or the next row is overwritten is decided by DuplicaRigaTabella from
// the table kind and, for the additional data, from the box passed here.
void TFormModPdP::DuplicaRiga() {
  platform::Griglia* g = TabellaCorrenteGriglia();
  if (!g) return;
  DuplicaRigaTabella(*g, TabellaCorrente, RigaCorrente, CheckBox_Sposta->isChecked());
  FineStrumento();
}

void TFormModPdP::CancellaRiga() {
  platform::Griglia* g = TabellaCorrenteGriglia();
  if (!g) return;
  CancellaRigaTabella(*g, TabellaCorrente, RigaCorrente, CheckBox_Sposta->isChecked());
  FineStrumento();
}

// Accepts a table other than the active one, so the ready-made names can be written without
// selecting a cell first. If the name differs, the row is duplicated before it is renamed.
void TFormModPdP::ImpostaNomeRiga(int tabella, const QString& nome, int riga) {
  if (platform::Griglia* g = Tabella(tabella))
    ImpostaNomeRigaTabella(*g, tabella, nome, riga, CheckBox_Sposta->isChecked());
}

// Only texts change here. The box itself is read again at the moment of the copy, in
// SalvaInAppunti, so captions and behaviour follow the same state.
void TFormModPdP::AggiornaTastiAppunti() {
  const bool taglia = CheckBox_Taglia->isChecked();
  Button_Copia->setText(taglia ? QStringLiteral("Taglia riga")
                               : QStringLiteral("Copia riga in appunti"));
  Button_Aggiungi->setText(taglia ? QStringLiteral("Taglia e aggiungi riga")
                                  : QStringLiteral("Aggiungi riga in appunti"));
  Button_Copia->setToolTip(
      taglia ? QStringLiteral("Taglia e copia i dati della riga attiva negli appunti "
                              "cancellandone il precedente contenuto")
             : QStringLiteral("Copia i dati della riga attiva negli appunti cancellandone il "
                              "precedente contenuto"));
  Button_Aggiungi->setToolTip(
      taglia ? QStringLiteral("Taglia e aggiunge i dati della riga attiva agli altri dati "
                              "contenuti negli appunti")
             : QStringLiteral("Aggiunge i dati della riga attiva agli altri dati contenuti negli "
                              "appunti"));
}

// Cutting is a copy followed by a deletion, in this order. The deletion runs only after the file
// was written, and it follows the same rules as the button that clears a row, so on the inserting
// tables the rows below move up.
void TFormModPdP::SalvaInAppunti(bool aggiungi) {
  platform::Griglia* g = TabellaCorrenteGriglia();
  if (!g) return;
  if (!SalvaRigaInAppunti(*g, TabellaCorrente, RigaCorrente, aggiungi)) {
    // The row stays where it is: a cut whose copy was not written would lose it.
    MostraErrore(QStringLiteral("Impossibile scrivere gli appunti \"") +
                 FileAppuntiTabella(TabellaCorrente) + u'"');
    return;
  }
  if (CheckBox_Taglia->isChecked())
    CancellaRigaTabella(*g, TabellaCorrente, RigaCorrente, CheckBox_Sposta->isChecked());
  FineStrumento();
}

// The first column depends on the table: on those with fixed names only the values are pasted, so
// a row copied from one field can be used for another without renaming it. A failed read leaves
// the table as it was.
void TFormModPdP::LeggiDaAppunti() {
  platform::Griglia* g = TabellaCorrenteGriglia();
  if (!g) return;
  IncollaAppuntiInTabella(*g, TabellaCorrente, RigaCorrente,
                          PrimaColonnaIncolla(TabellaCorrente, CheckBox_NomeIncolla->isChecked()),
                          CheckBox_Sposta->isChecked());
  FineStrumento();
}

// Flips between "S" and an empty cell. The Schema table is refused, as it has no column 10. The
// cell is selected again afterwards because the visible button, Attiva or Disattiva, depends on
// the value just written.
void TFormModPdP::AttivaDisattivaCella() {
  platform::Griglia* g = TabellaCorrenteGriglia();
  if (!g || TabellaCorrente == TabellaSchema) return;
  g->ImpostaCella(10, RigaCorrente,
                  CellaAttiva(g->Cella(10, RigaCorrente)) ? QString() : QStringLiteral("S"));
  SelezionaCella(RigaCorrente, ColonnaCorrente, TabellaCorrente);
  FineStrumento();
}

// Works on the active column, so the same method serves the colour columns of the Schema table and
// those of the items. A text that is not a number is reported and the choice then starts from 0;
// the cell is replaced only if a colour is confirmed.
void TFormModPdP::ScegliColoreCella() {
  platform::Griglia* g = TabellaCorrenteGriglia();
  if (!g || ColonnaCorrente < 1) return;
  const QString testo = g->Cella(ColonnaCorrente, RigaCorrente);
  bool errore = false;
  int colore = ConvertiInteroFlag(testo.trimmed(), errore);
  if (errore) {
    ErroreTreParti(QStringLiteral("Valore numerico errato ("), testo, QStringLiteral(")"));
    colore = 0;
  }
  colore = std::max(0, colore);
  if (ScegliColoreModulo(colore))
    g->ImpostaCella(ColonnaCorrente, RigaCorrente, InteroInTestoVuoto(colore));
  FineStrumento();
}

// The result always goes to column 2, whichever column is active, and is written as the full
// label, so that LeggiFiguraDaRiga finds the type number at its start.
void TFormModPdP::ScegliTipoDisegnoCella() {
  platform::Griglia* g = TabellaCorrenteGriglia();
  if (!g || TabellaCorrente != TabellaSchema) return;
  const QString testo = g->Cella(ColonnaCorrente, RigaCorrente).trimmed();
  int codice = testo.isEmpty() ? 0 : testo.left(1).toInt();
  if (ScegliTipoDisegno(codice)) g->ImpostaCella(2, RigaCorrente, NomeFigura(codice));
  FineStrumento();
}

// Up to column 9 the first placement of the item is meant, after it the second, so the button
// works from any cell of the row. The kinds with field names are all the item tables except the
// constants and the names, and this is passed on to the choice.
void TFormModPdP::ScegliAllineamentoCella() {
  platform::Griglia* g = TabellaCorrenteGriglia();
  if (!g || TabellaCorrente == TabellaSchema) return;
  const int colonna = ColonnaCorrente <= 9 ? 9 : 18;
  int codice = ConvertiIntero(g->Cella(colonna, RigaCorrente).trimmed());
  const int t = TabellaCorrente;
  const bool nomeCampo = (t >= 1 && t <= 5) || t == 9 || t == 10;
  if (ScegliAllineamento(codice, false, nomeCampo))
    g->ImpostaCella(colonna, RigaCorrente, InteroInTestoVuoto(codice));
  FineStrumento();
}

// Column 24 is the prefix; any other column is treated as the suffix. ApriStrumentoCella calls it
// for these two only. Leaving the choice empty keeps the cell as it is, so a prefix is removed by
// clearing the cell.
void TFormModPdP::ScegliPrefissoSuffisso() {
  platform::Griglia* g = TabellaCorrenteGriglia();
  if (!g || TabellaCorrente == TabellaSchema) return;
  const bool prefisso = ColonnaCorrente == 24;
  QString scelto;
  ApriTabella(
      prefisso ? QStringLiteral("Prefisso") : QStringLiteral("Suffisso"), QString(),
      prefisso ? QStringLiteral("TabPdpPrefisso.tab") : QStringLiteral("TabPdpSuffisso.tab"),
      scelto, 0, true, true, false, g->Cella(ColonnaCorrente, RigaCorrente));
  if (!scelto.isEmpty()) g->ImpostaCella(prefisso ? 24 : 25, RigaCorrente, scelto);
  FineStrumento();
}

// Each placement has four columns in a row: name, style, size and colour. They start at 5 for the
// first and at 14 for the second, so every access is base plus 0 to 3. Nothing is written unless
// the dialog is confirmed.
void TFormModPdP::ScegliCarattereRiga() {
  platform::Griglia* g = TabellaCorrenteGriglia();
  if (!g || TabellaCorrente == TabellaSchema) return;
  const int base = ColonnaCorrente <= 9 ? 5 : 14;  // name, style, size, colour
  const int r = RigaCorrente;
  QFont carattere;
  const QString nome = g->Cella(base, r);
  if (!nome.trimmed().isEmpty()) {
    carattere.setFamily(nome.trimmed());
    const StileFont stile =
        StileFontDaIntero(ConvertiInteroAvvisa(g->Cella(base + 1, r).trimmed()));
    carattere.setBold(stile.grassetto);
    carattere.setItalic(stile.corsivo);
    carattere.setUnderline(stile.sottolineato);
    carattere.setStrikeOut(stile.barrato);
    // The limits 6 and 72 apply to the size offered in the dialog. A row with size 4 opens at 6,
    // and the cell keeps its 4 if the dialog is cancelled.
    carattere.setPointSize(
        std::clamp(ConvertiInteroAvvisa(g->Cella(base + 2, r).trimmed()), 6, 72));
    (void)ConvertiInteroAvvisa(g->Cella(base + 3, r).trimmed());
  }
  QFontDialog dialogo(carattere, this);
  dialogo.setObjectName(QStringLiteral("FontDialog1"));
  if (platform::MostraModale(dialogo) == QDialog::Accepted) {
    const QFont scelto = dialogo.selectedFont();
    StileFont stile;
    stile.grassetto = scelto.bold();
    stile.corsivo = scelto.italic();
    stile.sottolineato = scelto.underline();
    stile.barrato = scelto.strikeOut();
    g->ImpostaCella(base, r, scelto.family());
    g->ImpostaCella(base + 1, r, InteroInTestoVuoto(StileFontInIntero(stile)));
    // A font whose size is set in pixels reports -1 points, so values below 0 become 0.
    g->ImpostaCella(base + 2, r, InteroInTestoVuoto(std::max(0, scelto.pointSize())));
    // The font dialog does not return a colour. The one in the row is kept, read as a number and
    // brought into the range, so that a row given a font also has a valid colour number.
    const int colore = std::clamp(ConvertiIntero(g->Cella(base + 3, r).trimmed()), 0, 16777216);
    g->ImpostaCella(base + 3, r, InteroInTestoVuoto(colore));
  }
  FineStrumento();
}

// Chooses the tool for a double click from the buttons that SelezionaCella enabled, so the rules
// for each column are written in one place. In an item table column 8 opens the colour, column 15
// the font, and column 9 reaches the alignment because the font button is off there. In the Schema
// table columns 1 to 6 lead to the type of drawing and columns 7 and 9 to the colour. The
// remaining columns do nothing.
void TFormModPdP::ApriStrumentoCella() {
  if (!TabellaCorrenteGriglia()) return;
  const int c = ColonnaCorrente;
  if (Button_Carattere->isEnabled()) {
    if (c == 10)
      AttivaDisattivaCella();
    else if (c == 24 || c == 25)
      ScegliPrefissoSuffisso();
    else if (c == 8 || c == 17)
      ScegliColoreCella();
    else if ((c >= 5 && c <= 7) || (c >= 14 && c <= 16))
      ScegliCarattereRiga();
  } else if (Button_Disegno->isEnabled()) {
    ScegliTipoDisegnoCella();
  } else if (Button_Colore->isEnabled()) {
    ScegliColoreCella();
  } else if (Button_Allinea->isEnabled()) {
    ScegliAllineamentoCella();
  }
}

// Shows the settings that depend on a switch together with their captions. It also fills in
// defaults: when a switch is on and both of its X fields are blank, the measured extent is
// proposed. Fields that already hold something are not touched, so calling it again is harmless.
void TFormModPdP::AggiornaVisibilitaModulo() {
  const bool sep = CheckBox_sep->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{Edit_sepX1, Edit_sepX2, Edit_sepSp, Panel_sep,
                                       CheckBox_PrzDiv, CheckBox_RigVuote, Button_DefSep})
    EdMostraCampo(w, sep);
  EdMostraCampo(CheckBox_Dopo, sep && CheckBox_PrzDiv->isChecked());
  if (sep && Edit_sepX1->text().trimmed().isEmpty() && Edit_sepX2->text().trimmed().isEmpty())
    DefaultRigaSeparatrice();
  const bool alterne = CheckBox_ChSc->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{Edit_ChScX1, Edit_ChScX2, Panel_ChSc, Button_DefChSc})
    EdMostraCampo(w, alterne);
  if (alterne && Edit_ChScX1->text().trimmed().isEmpty() && Edit_ChScX2->text().trimmed().isEmpty())
    DefaultRigheChiareScure();
  EdMostraCampo(SpinEdit10, CheckBox9->isChecked());
  EdMostraCampo(Edit2, CheckBox9->isChecked());
}

// The line starts 1 unit inside the drawing on each side: an extent from 10 to 200 gives 11 and
// 199. The extent is the one of the last fill. The colour has three equal bytes of 128, so it is a
// middle grey.
void TFormModPdP::DefaultRigaSeparatrice() {
  ImpostaColorePannello(Panel_sep, 8421504);
  Edit_sepX1->setText(TestoMisura(EstensioneSchema.MinimoX + 1));
  Edit_sepX2->setText(TestoMisura(EstensioneSchema.MassimoX - 1));
  Edit_sepSp->setText(QStringLiteral("1,2"));
}

// Unlike the separating line, the shaded band takes the full width of the extent. Its colour has
// three equal bytes of 225, a light grey.
void TFormModPdP::DefaultRigheChiareScure() {
  ImpostaColorePannello(Panel_ChSc, 14803425);
  Edit_ChScX1->setText(TestoMisura(EstensioneSchema.MinimoX));
  Edit_ChScX2->setText(TestoMisura(EstensioneSchema.MassimoX));
}

// Brings the whole page of the images in line with its switches and is called for any change of
// them, so it always sets every control instead of only those touched. It hides controls without
// clearing them, so the values of an image that is switched off stay in the layout.
void TFormModPdP::AggiornaVisibilitaImmagini() {
  for (int n = 1; n <= NumeroImmagini; ++n) {
    const bool on = CheckBoxIm[n]->isChecked();
    // For the images with a source list the file name matters only while the first source is
    // chosen, so the name can be hidden while the coordinates stay visible.
    bool nome = on;
    if (n >= 3) {
      QComboBox* fonte = n == 3 ? ComboBox3_Altro : ComboBox4_Altro;
      fonte->setVisible(on);
      nome = on && fonte->currentIndex() == 0;
    }
    EditIm[n]->setVisible(nome);
    etichetteImmagini_[n][0]->setVisible(nome);
    // Caption 0 is the one of the name and was handled above; the rest belong to the coordinates
    // and follow the switch alone.
    for (size_t k = 1; k < etichetteImmagini_[n].size(); ++k)
      etichetteImmagini_[n][k]->setVisible(on);
    for (QWidget* w : std::initializer_list<QWidget*>{
             SpinEditImx1[n], SpinEditImx2[n], SpinEditImy1[n], SpinEditImy2[n], CheckBox_CtrX[n],
             CheckBox_CtrY[n], Button_Sfoglia[n]})
      w->setVisible(on);
  }
  Button_LogoSx->setVisible(CheckBoxIm[1]->isChecked());
  Button_LogoDx->setVisible(CheckBoxIm[1]->isChecked());
  Button_Sfondo->setVisible(CheckBoxIm[1]->isChecked());
  Button_Filigrana->setVisible(CheckBoxIm[2]->isChecked());
  // The twin can be created only when the first image is on, a pdf name is known and the window is
  // not already working on that file.
  Button_PdfTwin->setVisible(CheckBoxIm[1]->isChecked() && !FileModuloPdf.isEmpty() &&
                             FileModulo != FileModuloPdf);
  // The hint of the source lists says what the chosen source prints.
  const RecArchivio* parte = DocDiVendita(TipoDocumento) ? ArchivioClienti : ArchivioFornitori;
  for (QComboBox* fonte : {ComboBox3_Altro, ComboBox4_Altro}) {
    QString suggerimento;
    switch (fonte->currentIndex()) {
      case 0:
        suggerimento = QStringLiteral("Stampa il file immagine specificato in \"Nome\"");
        break;
      case 1:
        suggerimento =
            QStringLiteral("Consente di stampare, se esiste, l'allegato al documento di tipo jpg");
        break;
      case 2:
        suggerimento = QStringLiteral("Consente di stampare la Firma grafica");
        break;
      case 3:
        // Without a registry, or if it does not keep photos, the hint stays empty.
        if (parte && parte->DAT.GestFotoOk)
          suggerimento =
              QStringLiteral("Consente di stampare la foto associata all'anagrafica del ") +
              parte->DAT.NomeElemento1s;
        break;
      default:
        break;
    }
    fonte->setToolTip(suggerimento);
  }
  // The photos, their own pitch and the detail's bar code.
  const bool foto = CheckBox_Ft->isChecked();
  for (QWidget* w : campiFoto_) EdMostraCampo(w, foto);
  EdMostraCampo(Edit3, foto && CheckBox_PsDiv->isChecked());
  for (QWidget* w : campiCodBarre_) EdMostraCampo(w, CheckBox_Cb->isChecked());
  for (int n = 1; n <= NumeroCodici; ++n) {
    const bool on = CheckBox_QR[n]->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Edit_X_QR[n], Edit_Y_QR[n], Edit_L_QR[n], Edit_H_QR[n]})
      w->setVisible(on);
    for (QWidget* w : etichetteCodici_[n]) w->setVisible(on);
    if (n <= 5) {
      ComboBox_QR[n]->setVisible(on);
      Memo_QR[n]->setVisible(on);
    }
  }
  // The named fields belong to the sixth code. They sit in a form, so their captions are hidden
  // through EdMostraCampo.
  for (QLineEdit* e : {Edit1_Ben, Edit2_IBAN, Edit3_BIC, Edit4_Imp, Edit5_Caus})
    EdMostraCampo(e, CheckBox_QR[6]->isChecked());
}

// Searches the layout as it stands in the window, with changes not stored yet, and therefore reads
// it anew. A wrong number does not stop the search. If nothing is found, the page and the
// selection stay as they are.
void TFormModPdP::CercaDatoInAnteprima(double x, double y) {
  bool errore = false;
  const TParametriDocumento p = LeggiFinestra(errore);
  const PosizioneTabella trovato = TrovaDatoInPunto(p, x, y);
  if (trovato.tabella == 0) return;
  // Changing the page clears the selection through the signal of the tabs, so the cell has to be
  // chosen afterwards. The last call is needed too, because the grid gives no signal when the cell
  // was already its current one.
  PageControl1->setCurrentIndex(EdPaginaTabella[trovato.tabella]);
  platform::Griglia* g = StringGrid[trovato.tabella];
  g->setCurrentCell(trovato.riga, 1);
  SelezionaCella(trovato.riga, 1, trovato.tabella);
}

// Combines the extent measured by the last fill with the sheet width now in the window. Only the
// left space changes, and the coordinates of the items stay the same.
void TFormModPdP::CentraSchema() {
  SpinEdit4->setValue(SpazioCentrato(EstensioneSchema, SpinEdit2->value()));
}

// With the box on, the old row is pushed down and its values remain in the row below. With the box
// off, just the name is replaced and the values of the row stay with the new name.
void TFormModPdP::ImpostaNomeDatoAggiuntivo(int riga, const QString& nome) {
  if (CheckBox_Sposta->isChecked())
    ImpostaNomeRiga(TabellaDatiAggiuntivi, nome, riga);
  else
    StringGrid[TabellaDatiAggiuntivi]->ImpostaCella(1, riga, nome);
}

// Writes to the table only. The names become part of the layout when the window is read, and
// SalvaParametriFinestra decides whether they also become the general ones.
void TFormModPdP::ImpostaTitoliDatiAggiuntivi(TitoliDatiAggiuntivi tipo) {
  for (const NomeDatoPredefinito& d : NomiDatiAggiuntiviPredefiniti(tipo))
    ImpostaNomeDatoAggiuntivo(d.riga, d.nome);
  AdattaColonne();
}

// Uses column 0, which normally shows the row number, so no stored data is covered. The numbers
// alone come back with the next fill.
void TFormModPdP::PosizioniDefault() {
  platform::Griglia& g = *StringGrid[TabellaDatiAggiuntivi];
  for (int i = 1; i <= VociDatiAggiuntivi; ++i)
    g.ImpostaCella(0, i, NumeroDueCifre(i) + QStringLiteral(" - ") + NomeDatoAggiuntivoDefault(i));
  AdattaColonne();
}

// Works only while a row of this very table is active, as the row number itself selects the
// default name.
void TFormModPdP::InserisciDefaultDatoAggiuntivo() {
  if (TabellaCorrente != TabellaDatiAggiuntivi || RigaCorrente < 1) return;
  StringGrid[TabellaDatiAggiuntivi]->ImpostaCella(1, RigaCorrente,
                                                  NomeDatoAggiuntivoDefault(RigaCorrente));
}

void TFormModPdP::CopiaRigaAnnotazioni() {
  // The annotations row of the detail (31) takes the look of the description row (2).
  platform::Griglia& g = *StringGrid[3];
  // The name in column 1 is left out on purpose, so the row keeps its own field and takes over the
  // positions, fonts, bar code and affixes of the other. With two columns or fewer there would be
  // nothing to copy.
  if (g.columnCount() <= 2) return;
  for (int c = 2; c < g.columnCount(); ++c) g.ImpostaCella(c, 31, g.Cella(c, 2));
}

// Shows or hides the help under the constants according to the general setting, and loads the text
// only when it can be seen.
void TFormModPdP::MostraInfoCostanti() {
  Panel3->setVisible(HelpVisibileOk);
  if (HelpVisibileOk) CaricaInfoRtf(RichEdit1, true, QStringLiteral("FormModPdP"), 106);
}

// The counterpart for the additional data, with its own panel and text number. ApriInfoManuale
// uses the same two numbers to open the text in the manual.
void TFormModPdP::MostraInfoDatiAggiuntivi() {
  Panel2->setVisible(HelpVisibileOk);
  if (HelpVisibileOk) CaricaInfoRtf(RichEdit2, true, QStringLiteral("FormModPdP"), 108);
}

// --- Commands of the pages.

void TFormModPdP::AggiornaAnteprima() {
  // Errors are tolerated here: the page is drawn with 0 in place of a wrong number, because the
  // person may still be typing. The save makes its own check. The drawing receives no layout as an
  // argument, so the values read have to be put into the globals first; originale_ is left alone,
  // so the cells are still compared with what was shown.
  bool errore = false;
  TParametriDocumento p = LeggiFinestra(errore);
  ParametriDocumento = p;
  ModuloMemorizzato = p;
  // The lines of the current layout also go to a file in the temporary folder, when there is one.
  // A failure to write it does not hold up the preview.
  if (!DirTmp.isEmpty()) {
    const QStringList righe = RighePdpCorrenti();
    platform::SalvaRigheTesto(PercorsoInCartella(DirTmp, QStringLiteral("Anteprima_pdp.tmp")),
                              righe);
    platform::LeggiRisultatoIO();
  }
  // The frames around the data are a global setting of the print. It is replaced by the box for
  // this drawing only and put back at once, so that other prints do not get the frames.
  const bool rettangoli = MostraRettangoliDati;
  MostraRettangoliDati = CheckBox_Rettangoli->isChecked();
  const Documento vuoto;
  ModoModulo = ModoModulo;  // the purpose being edited stays the engine's
  anteprima_ = DisegnaPaginaAnteprima(vuoto, 1, 1024);
  MostraRettangoliDati = rettangoli;
  MostraImmagine();
}

// Fits the picture to the width of the preview area with at least 200 pixels, and the height
// follows in proportion. The full-size picture stays in anteprima_, so a later call scales from
// the original and does not lose quality. Without a picture the label is shrunk and emptied.
void TFormModPdP::MostraImmagine() {
  if (anteprima_.isNull()) {
    Image1->setPixmap(QPixmap());
    Image1->resize(10, 10);
    return;
  }
  const int larghezza = std::max(200, ScrollBox_Anteprima->viewport()->width() - 4);
  const QImage mostrata = anteprima_.scaledToWidth(larghezza, Qt::SmoothTransformation);
  Image1->setPixmap(QPixmap::fromImage(mostrata));
  Image1->resize(mostrata.size());
}

// Turns a point of the label into layout units. The result stays 0, 0 when there is no picture or
// no scale, and TrovaDatoInPunto takes that as no item. The point is relative to the items, so the
// left and top spaces of the layout are taken off.
void TFormModPdP::PuntoAnteprima(int pixelX, int pixelY, int& x, int& y) const {
  x = y = 0;
  if (anteprima_.isNull() || Image1->width() <= 0 || ScalaXStampa <= 0 || ScalaYStampa <= 0) return;
  // From the picture shown back to the page bitmap the engine drew.
  const double fattore = static_cast<double>(anteprima_.width()) / Image1->width();
  const double scostamento = MargineAnteprimaStampa - 2;
  x = static_cast<int>(std::lround(pixelX * fattore / ScalaXStampa -
                                   ParametriDocumento.SpazioSinistro - scostamento));
  y = static_cast<int>(std::lround(pixelY * fattore / ScalaYStampa -
                                   ParametriDocumento.SpazioIniziale - scostamento));
}

// Collects the mouse actions of controls that have no signal for them. Filters are installed while
// the pages are still being built, so the two text boxes are tested for null before their
// viewports are compared. Events that are not handled here go on to the base class.
bool TFormModPdP::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == Image1) {
    if (evento->type() == QEvent::MouseButtonRelease) {
      const auto* m = static_cast<QMouseEvent*>(evento);
      // The first release of a double click comes before the double click itself, so UltimoX and
      // UltimoY already hold the right point when the search starts.
      PuntoAnteprima(m->position().toPoint().x(), m->position().toPoint().y(), UltimoX, UltimoY);
      Image1->setToolTip(QString::number(UltimoX) + u',' + QString::number(UltimoY));
    } else if (evento->type() == QEvent::MouseButtonDblClick) {
      if (UltimoX > 0 && UltimoY > 0) CercaDatoInAnteprima(UltimoX, UltimoY);
      return true;
    }
  } else if (evento->type() == QEvent::MouseButtonDblClick && RichEdit1 && RichEdit2 &&
             (oggetto == RichEdit1->viewport() || oggetto == RichEdit2->viewport())) {
    ApriInfoManuale(oggetto == RichEdit1->viewport());
    return true;
  } else if (oggetto == Label_Altezza && evento->type() == QEvent::MouseButtonDblClick) {
    // A height from 290 to 296 is turned into 297 and the initial space is set to 4. Other heights
    // are left alone, so the double click does not disturb a different sheet.
    if (SpinEdit1->value() >= 290 && SpinEdit1->value() <= 296) {
      SpinEdit1->setValue(297);
      SpinEdit3->setValue(4);
    }
    return true;
  } else if (oggetto == Edit1 && evento->type() == QEvent::MouseButtonDblClick) {
    // Only an empty note is filled, with the first word of the file name: "Fattura base" gives
    // "Fattura". The event is not stopped here, so the field still handles the double click as
    // usual.
    if (Edit1->text().isEmpty())
      Edit1->setText(QFileInfo(FileModulo).completeBaseName().section(u' ', 0, 0));
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Repeats the scaling of the preview and the column widths, since both depend on the present size
// of the window and had been worked out before it was shown.
void TFormModPdP::FormShow() {
  for (int t = 1; t <= TabelleEditor; ++t) ImpostaAspettoGriglia(*StringGrid[t]);
  MostraInfoCostanti();
  MostraInfoDatiAggiuntivi();
  MostraImmagine();
  AdattaColonne();
}

// Either fits every column to its content or sets all but the number column back to the default
// width, depending on AdattaColonneOk. In a window narrower than 1200 pixels a limit of 10 is
// passed to the fitting.
void TFormModPdP::AdattaColonne() {
  const int limite = width() < 1200 ? 10 : 0;
  for (int t = 1; t <= TabelleEditor; ++t) {
    platform::Griglia& g = *StringGrid[t];
    if (AdattaColonneOk) {
      AdattaColonneGriglia(g, 0, -1, 0, 45, -1, limite, false);
    } else {
      for (int c = 1; c < g.columnCount(); ++c)
        g.ImpostaLarghezzaColonna(c, g.horizontalHeader()->defaultSectionSize());
    }
  }
  // Spreads the thirteen tabs over the width. At 1040 pixels each gets 79; at 900 it would be 68,
  // too narrow for the captions, so the style is removed and the tabs take their natural width,
  // with the scroll buttons to reach them all.
  const int scheda = PageControl1->width() / 13 - 1;
  PageControl1->tabBar()->setStyleSheet(
      scheda > 75 ? QStringLiteral("QTabBar::tab { width: %1px; }").arg(scheda) : QString());
}

// Prefers the file whose name starts with "q_" and falls back to the plain one when it does not
// exist. The path is passed to the manual through FileInfoCorrente, so it has to be set before the
// manual opens. Afterwards the text in the small box is loaded anew.
void TFormModPdP::ApriInfoManuale(bool costanti) {
  QTextEdit* casella = costanti ? RichEdit1 : RichEdit2;
  const int n = costanti ? 106 : 108;
  const QString base = QStringLiteral("FormModPdP");
  QString file = PercorsoHelpRtf(QStringLiteral("q_") + base, n);
  if (!platform::EsisteFile(file)) file = PercorsoHelpRtf(base, n);
  FileInfoCorrente = file;
  ApriManualeCorrente();
  // Loaded again even though it is the text loaded last.
  CaricaInfoRtf(casella, false, base, 0);
  CaricaInfoRtf(casella, true, base, n);
}

// Takes the first constant whose text is blank and leaves the used ones alone; if there is none,
// nothing happens and no message appears. The list fills columns 1 to 10 in order, so the text
// stands first, followed by length, X, Y, font, style, size and colour.
void TFormModPdP::CopiaDiCortesia() {
  platform::Griglia& g = *StringGrid[6];
  for (int i = 1; i <= VociCostanti; ++i) {
    if (!g.Cella(1, i).trimmed().isEmpty()) continue;
    const QStringList celle = {QStringLiteral("Copia di cortesia"),
                               QStringLiteral("180"),
                               QStringLiteral("10"),
                               QStringLiteral("180"),
                               QStringLiteral("Arial"),
                               QStringLiteral("1"),
                               QStringLiteral("36"),
                               QStringLiteral("14079702"),
                               QStringLiteral("2"),
                               QStringLiteral("2")};
    for (int c = 0; c < celle.size(); ++c) g.ImpostaCella(c + 1, i, celle[c]);
    MostraTesto(QStringLiteral("Scritta \"Copia di cortesia\" inserita"));
    return;
  }
}

namespace {

// The edges of the drawing in layout units: left, right, top and bottom, in the order in which
// EdBordiSchema fills them.
struct EdBordi {
  double L, R, T, B;
};

// Measures the figures only, not the items, and uses the sheet where there are none. An empty
// drawing on 210 by 297 gives 3, 204, 3 and 291, so the image commands have usable edges for a new
// layout too. The sheet sizes are passed in from the boxes of the window.
EdBordi EdBordiSchema(const TParametriDocumento& p, int larghezza, int altezza) {
  return {MinimoXSchema(p, larghezza), MassimoXSchema(p, larghezza), MinimoYSchema(p, altezza),
          MassimoYSchema(p, altezza, true)};
}

}  // namespace

// Places the first image over the left half of the drawing: edges of 10 and 200 give X from 10 to
// 105, with a fixed height from 1 to 42. The edges are read from the window, so lines just typed
// already count. The changes stay in the controls until the layout is read.
void TFormModPdP::LogoSinistra() {
  bool errore = false;
  const EdBordi b = EdBordiSchema(LeggiFinestra(errore), SpinEdit2->value(), SpinEdit1->value());
  CheckBoxIm[1]->setChecked(true);
  EditIm[1]->setText(QStringLiteral("Logo1.bmp"));
  SpinEditImx1[1]->setValue(static_cast<int>(std::lround(b.L)));
  SpinEditImx2[1]->setValue(static_cast<int>(std::lround(b.L + (b.R - b.L) / 2)));
  SpinEditImy1[1]->setValue(1);
  SpinEditImy2[1]->setValue(42);
  CheckBox_CtrX[1]->setChecked(true);
  CheckBox_CtrY[1]->setChecked(false);
}

// The mirror of LogoSinistra: X runs from the middle to the right edge, 105 to 200 for the same
// drawing. Both use the first image, so the later command replaces the earlier.
void TFormModPdP::LogoDestra() {
  bool errore = false;
  const EdBordi b = EdBordiSchema(LeggiFinestra(errore), SpinEdit2->value(), SpinEdit1->value());
  CheckBoxIm[1]->setChecked(true);
  EditIm[1]->setText(QStringLiteral("Logo1.bmp"));
  SpinEditImx1[1]->setValue(static_cast<int>(std::lround(b.L + (b.R - b.L) / 2)));
  SpinEditImx2[1]->setValue(static_cast<int>(std::lround(b.R)));
  SpinEditImy1[1]->setValue(1);
  SpinEditImy2[1]->setValue(42);
  CheckBox_CtrX[1]->setChecked(true);
  CheckBox_CtrY[1]->setChecked(false);
}

// Uses the second image, so a logo in the first one stays. It is placed by the detail and not by
// the top and bottom of the drawing: a detail from 100 to 250 gives Y from 103 to 262. Centring is
// on in both directions.
void TFormModPdP::Filigrana() {
  bool errore = false;
  const EdBordi b = EdBordiSchema(LeggiFinestra(errore), SpinEdit2->value(), SpinEdit1->value());
  CheckBoxIm[2]->setChecked(true);
  EditIm[2]->setText(QStringLiteral("Logo1-f.bmp"));
  SpinEditImx1[2]->setValue(static_cast<int>(std::lround(b.L + 3)));
  SpinEditImx2[2]->setValue(static_cast<int>(std::lround(b.R)));
  SpinEditImy1[2]->setValue(SpinEdit5->value() + 3);
  SpinEditImy2[2]->setValue(SpinEdit6->value() + 12);
  CheckBox_CtrX[2]->setChecked(true);
  CheckBox_CtrY[2]->setChecked(true);
}

// Stretches the first image over nearly the whole sheet and leaves its file name as it is. Both
// centrings are switched off, so the four coordinates alone decide the place.
void TFormModPdP::SfondoPagina() {
  bool errore = false;
  const int w = SpinEdit2->value(), h = SpinEdit1->value();
  const EdBordi b = EdBordiSchema(LeggiFinestra(errore), w, h);
  // Rounds an edge and keeps it near the border of the sheet. On a width of 210 the right edge
  // stays between 198 and 209, so a drawing that ends at 150 still gives an image up to 198. The
  // upper limit is raised to the lower one if needed, because std::clamp requires them in order.
  auto dentro = [](double v, int basso, int alto) {
    return std::clamp(static_cast<int>(std::lround(v)), basso, std::max(basso, alto));
  };
  CheckBoxIm[1]->setChecked(true);
  SpinEditImx1[1]->setValue(dentro(b.L, 1, 10));
  SpinEditImx2[1]->setValue(dentro(b.R, w - 12, w - 1));
  SpinEditImy1[1]->setValue(dentro(b.T, 1, 6));
  SpinEditImy2[1]->setValue(dentro(b.B, h - 12, h - 3));
  CheckBox_CtrX[1]->setChecked(false);
  CheckBox_CtrY[1]->setChecked(false);
}

// Row 14 of Testata is the "Segue" text and row 2 of Dettaglio the description. The end of the
// detail becomes the Y of that text plus 1, so 250 gives 251, and the text itself moves to 1 unit
// right of the description. Both cells are read before anything is written, so a wrong number
// changes neither.
void TFormModPdP::FineDettaglioSegue() {
  platform::Griglia& t = *StringGrid[1];
  bool errore = false;
  const double y = LeggiRealeCella(t.Cella(4, 14), 0, errore);
  const double xDescrizione = LeggiRealeCella(StringGrid[3]->Cella(3, 2), 0, errore);
  if (errore) return;
  SpinEdit6->setValue(static_cast<int>(std::lround(y + 1)));
  t.ImpostaCella(3, 14, TestoMisura(xDescrizione + 1));
}

// Replaces the name only in font cells that already hold one. An empty cell means that the
// placement has no font of its own, and it stays that way. With the second choice only Dettaglio
// is treated; the Schema table has no fonts and is skipped.
void TFormModPdP::AssegnaCarattere() {
  const QString nome = Edit_Font->text();
  if (nome.isEmpty()) return;
  const bool tutti = RadioGroup_Assegna->ItemIndex() != 1;
  for (int t = 1; t <= TabelleEditor; ++t) {
    if (t == TabellaSchema || (!tutti && t != 3)) continue;
    platform::Griglia& g = *StringGrid[t];
    for (int i = 1; i < g.rowCount(); ++i)
      for (int c : {5, 14})
        if (!g.Cella(c, i).trimmed().isEmpty()) g.ImpostaCella(c, i, nome);
  }
  if (tutti)
    MostraTesto(QStringLiteral("Operazione (Assegna caratteri a tutti) terminata"));
  else
    platform::Bip();
}

// Multiplies the sizes of both placements and rounds to whole numbers: 12 reduced by 20 per cent
// is 9.6 and becomes 10. Because of the rounding, an increase by the same percentage does not
// always lead back to the old size. Empty sizes stay empty.
void TFormModPdP::VariaCaratteri() {
  const int perc = SpinEdit_Perc->value();
  if (perc == 0) return;
  const bool aumenta = RadioGroup_Varia->ItemIndex() == 1;
  const double fattore = aumenta ? 1 + perc / 100.0 : 1 - perc / 100.0;
  for (int t = 1; t <= TabelleEditor; ++t) {
    if (t == TabellaSchema) continue;
    platform::Griglia& g = *StringGrid[t];
    for (int i = 1; i < g.rowCount(); ++i)
      for (int c : {7, 16}) {
        const QString testo = g.Cella(c, i).trimmed();
        if (testo.isEmpty()) continue;
        g.ImpostaCella(
            c, i,
            InteroInTestoVuoto(static_cast<int>(std::lround(ConvertiIntero(testo) * fattore))));
      }
  }
  MostraTesto(aumenta ? QStringLiteral("Aumento dei caratteri effettuato")
                      : QStringLiteral("Riduzione dei caratteri effettuata"));
}

void TFormModPdP::ScegliFileImmagineN(int n) {
  EditIm[n]->setText(ScegliFileImmagine(EditIm[n]->text()));
}

// Adapts the region tool to the chosen operation: 0 moves, 1 reduces, 2 clears. Clearing needs
// neither axis nor amount, so these are hidden and the button is always enabled; for the other two
// at least one axis must be ticked. A reduction has a single percentage, so only the first amount
// is shown and its caption changes.
void TFormModPdP::AggiornaStrumentoRegione() {
  const int scelta = RadioGroup_Regione->ItemIndex();
  const bool azzera = scelta == 2;
  CheckBox_RegX->setVisible(!azzera);
  CheckBox_RegY->setVisible(!azzera);
  const bool x = !azzera && CheckBox_RegX->isChecked();
  const bool y = !azzera && CheckBox_RegY->isChecked();
  Label_QuantY->setVisible(scelta == 0 && y);
  Edit_QuantY->setVisible(scelta == 0 && y);
  Label_QuantX->setText(scelta == 1 ? QStringLiteral("riduci in % di")
                                    : QStringLiteral("trasla la X di"));
  Label_QuantX->setVisible(x || y);
  Edit_QuantX->setVisible(x || y);
  Button_Regione->setText(RadioGroup_Regione->Voci().value(std::max(0, scelta)));
  Button_Regione->setEnabled(azzera || x || y);
}

}  // namespace qo

namespace qo {

// Applies the chosen operation to all that lies in the region. It starts from ModuloMemorizzato,
// the layout last taken over by a preview, an import, a save or this tool. It works on a copy, so
// when a number is wrong or the operation is refused the message appears and nothing has changed.
void TFormModPdP::TrasformaRegione() {
  bool errore = false;
  RegioneModulo r;
  r.DaX = ConvertiRealeFlag(Edit_DaX->text().trimmed(), 11, errore);
  r.AX = ConvertiRealeFlag(Edit_AX->text().trimmed(), 11, errore);
  r.DaY = ConvertiRealeFlag(Edit_DaY->text().trimmed(), 11, errore);
  r.AY = ConvertiRealeFlag(Edit_AY->text().trimmed(), 11, errore);
  const int scelta = RadioGroup_Regione->ItemIndex();
  r.Operazione = scelta == 1   ? OperazioneRegione::Riduci
                 : scelta == 2 ? OperazioneRegione::Azzera
                               : OperazioneRegione::Trasla;
  r.AsseX = CheckBox_RegX->isChecked();
  r.AsseY = CheckBox_RegY->isChecked();
  r.QuantitaX = ConvertiRealeFlag(Edit_QuantX->text().trimmed(), 11, errore);
  r.QuantitaY = ConvertiRealeFlag(Edit_QuantY->text().trimmed(), 11, errore);
  TParametriDocumento p = ModuloMemorizzato;
  if (errore || !TrasformaRegioneModulo(p, r)) {
    MostraErrore(QStringLiteral("Valori impostati non corretti"));
    return;
  }
  // Both globals take the new layout before the window is filled, as MostraParametriDocumento
  // reads ParametriDocumento. That call also renews originale_ and the extent, so later reads
  // compare with the transformed values.
  ModuloMemorizzato = p;
  ParametriDocumento = p;
  MostraParametriDocumento();
  MostraTesto(QStringLiteral("Operazione terminata"));
}

// The number holds the colour with blue in the highest byte, which is why it passes through the
// two conversions. A negative number starts the dialog at 0. The argument is changed only when
// true is returned, so callers can pass the present colour and ignore the rest.
bool ScegliColoreModulo(int& colore) {
  const int c = std::max(0, colore);
  QColorDialog dialogo(platform::ColoreDaBgr(c));
  dialogo.setObjectName(QStringLiteral("ColorDialog1"));
  dialogo.setOption(QColorDialog::DontUseNativeDialog);
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  // When the dialog has no selected colour the one currently marked in it is used; only if that is
  // not valid either is the choice refused.
  const QColor scelto =
      dialogo.selectedColor().isValid() ? dialogo.selectedColor() : dialogo.currentColor();
  if (!scelto.isValid()) {
    MostraErrore(QStringLiteral("Colore selezionato errato"));
    return false;
  }
  colore = platform::BgrDaColore(scelto);
  return true;
}

}  // namespace qo
