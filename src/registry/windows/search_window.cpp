/*
 * Runs the modal search over an archive in one shared window and reports whether the user chose
 * elements. State travels through flags on the archive's linked list: a search sets ValidoGrd,
 * RiempiGriglia turns the flagged elements into elementiRighe_ and table rows, the user marks
 * rows, and TrasferisciSelezione turns the marks into ValidoSel and PElemtr. SceltaConfermata
 * carries the decision from whichever step made it to the entry routine's result. An entry routine
 * that opens the window binds the archive, prepares table and texts, searches, shows the window
 * and then calls ChiusuraComune, which reads the options back from the controls.
 */
#include "registry/windows/search_window.h"

#include "registry/windows/selection_list.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/registry_names.h"
#include "registry/services/shell_services.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/values/search_conditions.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/search_groups.h"
#include "registry/windows/search_parameters.h"
#include "registry/windows/search_result_table.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTime>

namespace qo {

// Cleared by ApriRicerca and set by SelezionaElementoCodice once its search found something. It
// lets a caller tell "nothing found" from "found but cancelled", which both return false.
bool RicercaConRisultati = false;
// True from the moment a choice is made, by hand or automatically. While it is true MostraEChiudi
// does not open the window and ChiudiRicerca keeps PElemtr.
bool SceltaConfermata = false;
// Built by the first call of FinestraRicerca and reused afterwards, so texts and ticks left in its
// controls carry over to the next search unless an entry routine resets them.
TFormRicer* FormRicer = nullptr;

namespace {

using platform::CreaControllo;

// The field column chosen last per archive slot (IndiceArchivio), while the program runs.
int ColonnaRicordata[4] = {0, 0, 0, 0};
// The archive whose search history the value boxes hold.
int ArchivioStoria = -1;

// The field position of search column k (1-based).
int PosizioneColonnaRicerca(const RecArchivio* a, int k) {
  // DatiCampi is indexed with k directly, hence both upper bounds. Anything outside them,
  // including entry 0 of a field box ("all fields"), gives 0, which stands for no field.
  if (!a || k < 1 || k > NumeroColonneRicerca(a) || k > MaxCampiArchivio) return 0;
  return a->DatiCampi[std::size_t(k)].CorrDaAttANum21_0Ana1Ric[1];
}

// Trimmed because the text goes into the middle of captions and ArticoloConteggio looks at its
// first character; a leading blank would hide an 8 or an 11.
QString TestoConteggio(int n) {
  return FormattaNumero(1, false, n).trimmed();
}

// A row's mark is nothing but this text in column 1. The element's ValidoSel does not follow a
// change of it until TrasferisciSelezione runs.
bool Marcata(const platform::Griglia& g, int riga) {
  return g.Cella(1, riga) == MarcatoreRicerca();
}

// " Attivi ": shown when the archive names its active field.
void ImpostaAttivi(TFormRicer& f) {
  RecArchivio* a = f.Archivio;
  const int posizione = a->DAT.iNcAttivo;
  const bool visibile = posizione > 0 && posizione <= a->Arita;
  f.RadioGroup1_Attv->setVisible(visibile);
  if (!visibile) {
    // Index 2 is "tutti". The hidden group must not keep the choice made for the archive searched
    // before, since ChiudiRicerca writes its index into TpRicAttivo.
    f.RadioGroup1_Attv->ImpostaItemIndex(2);
    return;
  }
  const QString nome = LeggiNomeCampo(a, posizione);
  // The title is the field's name cut to 30 characters with a capital initial, or " Attivo " when
  // the name contains "attiv" in any case: "in uso" gives " In uso ", "cliente attivo" gives "
  // Attivo ".
  QString testo = nome.left(30);
  if (!testo.isEmpty()) testo[0] = testo[0].toUpper();
  f.RadioGroup1_Attv->setTitle(nome.toUpper().contains(QLatin1String("ATTIV"))
                                   ? QStringLiteral(" Attivo ")
                                   : QLatin1Char(' ') + testo + QLatin1Char(' '));
  f.RadioGroup1_Attv->setToolTip(
      QStringLiteral("Per visualizzare solo ") + NomeElementiArchivio(a) +
      QStringLiteral(" Attivi (controlla il campo \"") + nome + QStringLiteral("\")"));
  // The stored value is clamped because the group has three entries, 0 to 2.
  f.RadioGroup1_Attv->ImpostaItemIndex(std::clamp(a->DAT.TpRicAttivo, 0, 2));
}

}  // namespace

// The Italian article depends on how the number is spoken: 8, 80 and 11 begin with a vowel and
// take "gli", while 18 and 110 take "i". Only the formatted text is examined, so it must come
// without leading blanks.
QString ArticoloConteggio(const QString& conteggio) {
  return conteggio == QLatin1String("11") || conteggio.startsWith(QLatin1Char('8'))
             ? QStringLiteral("gli ")
             : QStringLiteral("i ");
}

void AzzeraStatoRicercaAzienda() {
  // With -1 here the next PreparaRicerca that loads the history refills the value boxes, even when
  // the archive number is the same as before.
  ArchivioStoria = -1;
}

void AzzeraStatoFinestraRicerca() {
  // References returned earlier by FinestraRicerca dangle after this; the next call builds a new
  // window, with empty boxes and no archive bound.
  delete FormRicer;
  FormRicer = nullptr;
  RicercaConRisultati = false;
  SceltaConfermata = false;
  std::fill(std::begin(ColonnaRicordata), std::end(ColonnaRicordata), 0);
  AzzeraStatoRicercaAzienda();
}

TFormRicer& FinestraRicerca() {
  if (!FormRicer) FormRicer = new TFormRicer;
  return *FormRicer;
}

// Builds the controls of one condition row; the suffix ("", "_and", "_and3") completes their
// object names. The controls are placed later by the constructor's layouts.
TFormRicer::RigaCondizione TFormRicer::CreaRiga(const char* suffisso) {
  const QByteArray s(suffisso);
  RigaCondizione r;
  r.campo = CreaControllo<QComboBox>(this, ("ComboBox3_campo" + s).constData());
  r.condizione = CreaControllo<QComboBox>(this, ("ComboBox1_condz" + s).constData());
  r.condizione->addItems(VociCondizioniRicerca());
  r.valore = CreaControllo<QComboBox>(this, ("ComboBox2_sRic" + s).constData());
  r.valore->setEditable(true);
  // Pressing Return must not add the typed text to the list: AvviaRicerca adds a value itself,
  // after a search that applied the conditions and found something.
  r.valore->setInsertPolicy(QComboBox::NoInsert);
  r.tabella =
      CreaControllo<QPushButton>(this, ("SpeedButton2" + s).constData(), QStringLiteral("..."));
  r.tabella->setToolTip(QStringLiteral("Visualizza tabella associata al campo"));
  // The first row cannot be hidden, so it has no button and piu is null there. The button of row 2
  // stands at the end of row 1, and that of row 3 at the end of row 2.
  r.piu = s.isEmpty()
              ? nullptr
              : CreaControllo<QPushButton>(this, (s == "_and" ? "Button_and" : "Button_and3"),
                                           QStringLiteral("+"));
  return r;
}

TFormRicer::TFormRicer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormRicer"));
  setWindowTitle(QStringLiteral("Ricerca"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Riga1 = CreaRiga("");
  Riga2 = CreaRiga("_and");
  Riga3 = CreaRiga("_and3");
  Label_campo = CreaControllo<QLabel>(this, "Label_campo", QStringLiteral("campo"));
  Label_condz = CreaControllo<QLabel>(this, "Label_condz", QStringLiteral("condizione"));
  Label7 = CreaControllo<QLabel>(this, "Label7", QStringLiteral("valore"));
  Label_tutti =
      CreaControllo<QLabel>(this, "Label_tutti", QStringLiteral("T u t t i    i    c a m p i"));
  // A QLabel has no signal for a plain press, so eventFilter handles the press that puts row 1
  // back to all fields.
  Label_tutti->installEventFilter(this);
  DrawGrid1 = new platform::Griglia(this, "DrawGrid1", 3, 101, 1, 1);
  DrawGrid1->ImpostaSelezioneRiga(true);
  DrawGrid1->installEventFilter(this);
  // Qt delivers key events to the table but mouse events to its viewport, so eventFilter must be
  // installed on both.
  DrawGrid1->viewport()->installEventFilter(this);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Ricerca su archivio"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Ricerca sui"));
  BitBtn9 = CreaControllo<QPushButton>(this, "BitBtn9", QStringLiteral("Vis. tutti"));
  Button_RicAll = CreaControllo<QPushButton>(this, "Button_RicAll", QStringLiteral("Tutto"));
  Button_RicAll->setToolTip(QStringLiteral(
      "Ricerca su tutto l’archivio il valore inserito eliminando tutti i filtri impostati"));
  Button_Inc = CreaControllo<QPushButton>(this, "Button_Inc", QStringLiteral("Incolla"));
  Button_IncVai =
      CreaControllo<QPushButton>(this, "Button_IncVai", QStringLiteral("Incolla e vai"));
  Button_RicRapida = CreaControllo<QPushButton>(this, "Button_RicRapida", QStringLiteral("Rapida"));
  Button_RicGruppi = CreaControllo<QPushButton>(this, "Button_RicGruppi", QStringLiteral("Gruppi"));
  Button_disb = CreaControllo<QPushButton>(this, "Button_disb", QStringLiteral("D. Base"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Ok elemento attivo"));
  BitBtn5 = CreaControllo<QPushButton>(this, "BitBtn5", QStringLiteral("Tutti tab."));
  BitBtn7 = CreaControllo<QPushButton>(this, "BitBtn7", QStringLiteral("Tutto l'archivio"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Annulla"));
  SpeedButton1 = CreaControllo<QPushButton>(this, "SpeedButton1", QStringLiteral("Seleziona"));
  SpeedButton3 = CreaControllo<QPushButton>(this, "SpeedButton3", QStringLiteral("Nuovo"));
  SpeedButton6 = CreaControllo<QPushButton>(this, "SpeedButton6", QStringLiteral("Albero"));
  SpeedButton6->setToolTip(QStringLiteral("Grafico dell'esplosione della Distinta Base"));
  BitBtn_Prec = CreaControllo<QPushButton>(this, "BitBtn_Prec", QStringLiteral("<<"));
  BitBtn_Prec->setToolTip(QStringLiteral("Visualizza i risultati della precedente ricerca"));
  BitBtn_Succ = CreaControllo<QPushButton>(this, "BitBtn_Succ", QStringLiteral(">>"));
  BitBtn_Help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Seleziona un solo"));
  CheckBox2 = CreaControllo<QCheckBox>(this, "CheckBox2",
                                       QStringLiteral("Vai all'inizio dopo ogni ricerca"));
  CheckBox3 = CreaControllo<QCheckBox>(this, "CheckBox3", QStringLiteral("Visualizza Risultati"));
  CheckBox4 =
      CreaControllo<QCheckBox>(this, "CheckBox4", QStringLiteral("Seleziona se trovato uno solo"));
  CheckBox_Otmz =
      CreaControllo<QCheckBox>(this, "CheckBox_Otmz", QStringLiteral("Ottimizza colonne"));
  CheckBox_RicA1 = CreaControllo<QCheckBox>(this, "CheckBox_RicA1",
                                            QStringLiteral("Ricerca solo lettere e numeri"));
  CheckBox_dpl = CreaControllo<QCheckBox>(
      this, "CheckBox_dpl",
      QStringLiteral("Nella ricerca dei duplicati visualizza anche l'originale"));
  CheckBox_Blocca = CreaControllo<QCheckBox>(this, "CheckBox_Blocca", QStringLiteral("Blocca"));
  CheckBox_RicCat = CreaControllo<QCheckBox>(this, "CheckBox_RicCat",
                                             QStringLiteral("Attiva Ricerca per Gruppi"));
  CheckBox_VisArtCmp = CreaControllo<QCheckBox>(
      this, "CheckBox_VisArtCmp", QStringLiteral("Vis. Articoli Composti con giacenza = 0"));
  CheckBox_VisColr =
      CreaControllo<QCheckBox>(this, "CheckBox_VisColr", QStringLiteral("Visualizza Colori"));
  CheckBox_VisFoto =
      CreaControllo<QCheckBox>(this, "CheckBox_VisFoto", QStringLiteral("Visualizza Foto"));
  CheckBox_VisFoto->setToolTip(QStringLiteral(
      "Indica se visualizzare la foto dell'elemento attivo nella tabella di ricerca"));
  RadioGroup1_Attv = new platform::GruppoRadio(
      this, "RadioGroup1_Attv", QStringLiteral(" Attivi "),
      {QStringLiteral("si"), QStringLiteral("no"), QStringLiteral("tutti")}, 3);
  RadioGroup_gia =
      new platform::GruppoRadio(this, "RadioGroup_gia", QStringLiteral(" Giacenza "),
                                {QStringLiteral("qualsiasi"), QStringLiteral("solo > 0")}, 2);
  GroupBox2 = CreaControllo<QGroupBox>(this, "GroupBox2");
  Label3 = CreaControllo<QLabel>(this, "Label3");
  Label4 = CreaControllo<QLabel>(this, "Label4", QStringLiteral("Selezionati:"));
  Label5 = CreaControllo<QLabel>(this, "Label5");
  Label6 = CreaControllo<QLabel>(this, "Label6");
  Label8 = CreaControllo<QLabel>(this, "Label8");
  Label_Tempo = CreaControllo<QLabel>(this, "Label_Tempo");
  VisualizzaNCampo1 = new QAction(QStringLiteral("Visualizza N. Campo"), this);
  VisualizzaNCampo1->setObjectName(QStringLiteral("VisualizzaNCampo1"));
  VisualizzaNCampo1->setCheckable(true);
  Selezionaunosolo1 = new QAction(QStringLiteral("Seleziona un solo"), this);
  Selezionaunosolo1->setObjectName(QStringLiteral("Selezionaunosolo1"));
  Selezionaunosolo1->setShortcut(QKeySequence(Qt::Key_F8));
  addActions({VisualizzaNCampo1, Selezionaunosolo1});
  Panel_VisFoto = CreaControllo<QWidget>(this, "Panel_VisFoto");
  FrameVsFt1 = new TFrameVsFt(Panel_VisFoto, "FrameVsFt1");
  Button_InsFoto =
      CreaControllo<QPushButton>(Panel_VisFoto, "Button_InsFoto", QStringLiteral("Inserisci Foto"));
  Button_ExpFoto =
      CreaControllo<QPushButton>(Panel_VisFoto, "Button_ExpFoto", QStringLiteral("Esporta Foto"));
  Panel_VisFoto->setLayout(platform::LayoutColonna({FrameVsFt1, Button_InsFoto, Button_ExpFoto}));
  Panel_VisFoto->setFixedWidth(220);
  Panel_VisFoto->hide();
  const auto voceFoto = [this](const char* nome, const QString& testo) {
    auto* a = new QAction(testo, this);
    a->setObjectName(QLatin1String(nome));
    addAction(a);
    return a;
  };
  VisualizzaFoto1 = voceFoto("VisualizzaFoto1", QStringLiteral("Visualizza Foto"));
  InserisciFoto1 = voceFoto("InserisciFoto1", QStringLiteral("Inserisci Foto nella riga attiva"));
  EsportaFoto1 = voceFoto("EsportaFoto1", QStringLiteral("Esporta la Foto della riga attiva"));
  ImportaleFotopertuttidaCodice1 = voceFoto("ImportaleFotopertuttidaCodice1",
                                            QStringLiteral("Importa le Foto per tutti dal Codice"));

  // Must come before the layouts below, which place the buttons, labels and boxes created there.
  CreaStrumenti();
  using platform::Elastico;
  const auto rigaCondizione = [](const RigaCondizione& r) {
    return platform::LayoutRiga({r.campo, r.condizione, r.valore, r.tabella});
  };
  Panel_ric = CreaControllo<QWidget>(this, "Panel_ric");
  Panel_ric->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga({Label_campo, Label_condz, Label7, Label_tutti, Elastico{}}),
       platform::LayoutRiga({rigaCondizione(Riga1), Riga2.piu}),
       platform::LayoutRiga({rigaCondizione(Riga2), Riga3.piu}), rigaCondizione(Riga3),
       // The search buttons in two rows, so that the window fits a 1024-pixel screen.
       platform::LayoutRiga({BitBtn1, BitBtn2, BitBtn9, Button_RicAll, Button_Inc, Button_IncVai,
                             Elastico{}}),
       platform::LayoutRiga({Button_RicRapida, Button_RicGruppi, Button_disb, BitBtn_Prec,
                             BitBtn_Succ, Label_Tempo, Elastico{}}),
       platform::LayoutRiga({Button_SavConf, Button_LegConf, Button_DefConf, CheckBox_Avvia,
                             Label_Azione, ComboBox_Azione, Elastico{}})}));
  GroupBox2->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga(
           {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox_Otmz, Elastico{}}),
       platform::LayoutRiga({CheckBox_RicA1, CheckBox_dpl, CheckBox_Blocca, CheckBox_RicCat,
                             Elastico{}}),
       platform::LayoutRiga({CheckBox_VisArtCmp, CheckBox_VisColr, CheckBox_VisFoto, Elastico{}}),
       platform::LayoutRiga({RadioGroup1_Attv, RadioGroup_gia, Elastico{}})}));
  platform::LayoutFinestra(
      this, {Label8, Panel_ric, platform::LayoutRiga({DrawGrid1, Panel_VisFoto}),
             platform::LayoutRiga({Label3, Label5, Label4, Label6, Elastico{}, Button_Ord,
                                   Button_OptCol, Button_trovE, Button_succE, BitBtn6, Label_Pos}),
             GroupBox2,
             platform::LayoutRiga({SpeedButton1, SpeedButton3, SpeedButton6, BitBtn_Help,
                                   Elastico{}, BitBtn3, BitBtn5, BitBtn7, BitBtn4})});
  resize(900, 620);

  // Keys of the window's menus.
  const auto tasto = [this](QKeySequence sequenza, QPushButton* pulsante) {
    auto* a = new QAction(this);
    a->setShortcut(sequenza);
    // The shortcut clicks the button only where the user could. F3 and F4, for example, do nothing
    // while AggiornaEtichette hides BitBtn5 and BitBtn7 because a multiple choice is not allowed.
    connect(a, &QAction::triggered, pulsante, [pulsante] {
      if (pulsante->isVisible() && pulsante->isEnabled()) pulsante->click();
    });
    addAction(a);
  };
  tasto(Qt::Key_F12, BitBtn1);
  tasto(Qt::Key_F9, BitBtn2);
  tasto(Qt::Key_F2, BitBtn3);
  tasto(Qt::Key_F3, BitBtn5);
  tasto(Qt::Key_F4, BitBtn7);
  tasto(Qt::Key_F5, Button_RicGruppi);
  tasto(Qt::Key_F6, BitBtn_Prec);
  tasto(Qt::Key_F7, BitBtn_Succ);
  // The tick of CheckBox1 is the one state of "single choice"; F8 merely toggles it.
  connect(Selezionaunosolo1, &QAction::triggered, this, [this] { CheckBox1->toggle(); });
  connect(VisualizzaNCampo1, &QAction::toggled, this, [this] {
    if (Archivio) {
      // Headers first: InizializzaComboBox copies the entries of the field boxes from the header
      // cells.
      ScriviIntestazioni();
      InizializzaComboBox();
    }
  });

  for (RigaCondizione* r : {&Riga1, &Riga2, &Riga3}) {
    // Return in any of the three value boxes starts the search on the whole archive, exactly as
    // BitBtn1 does.
    connect(r->valore->lineEdit(), &QLineEdit::returnPressed, this, [this] { BitBtn1->click(); });
    connect(r->campo, &QComboBox::currentIndexChanged, this, [this] { AggiornaRigheCondizione(); });
    connect(r->condizione, &QComboBox::currentIndexChanged, this,
            [this] { AggiornaRigheCondizione(); });
    connect(r->tabella, &QPushButton::clicked, this, [this, r] {
      const int posizione = PosizioneCampoRiga(*r);
      if (!Archivio || posizione < 1) return;
      QString scelto;
      ScegliDaTabella(Archivio->DatiCampi[std::size_t(posizione)].NomeCampo, QString(),
                      Archivio->DatiCampi[std::size_t(posizione)].NFTAB, scelto, -1, true, true,
                      false, r->valore->currentText());
      // The value box changes only after a confirmed choice, so closing the lookup table leaves
      // the typed text alone.
      if (TabellaConfermata) r->valore->setEditText(scelto);
    });
  }
  // isHidden() reads the row's own state. isVisible() would also be false whenever the window
  // itself is closed, and the toggle would then go the wrong way.
  connect(Riga2.piu, &QPushButton::clicked, this,
          [this] { MostraRiga(2, Riga2.campo->isHidden()); });
  connect(Riga3.piu, &QPushButton::clicked, this, [this] {
    if (!Riga2.campo->isHidden()) MostraRiga(3, Riga3.campo->isHidden());
  });
  // The flags are archivioIntero, applica, mostraTutti and usaRighe. BitBtn2 differs from BitBtn1
  // in the first alone and so starts from the current results; BitBtn9 asks for everything,
  // leaving out the further rows and the active and stock filters.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { AvviaRicerca(true, true, false, true); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { AvviaRicerca(false, true, false, true); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { AvviaRicerca(true, false, true, false); });
  connect(Button_RicAll, &QPushButton::clicked, this, &TFormRicer::CercaTuttoSenzaFiltri);
  connect(Button_Inc, &QPushButton::clicked, this, [this] {
    const QString testo = QApplication::clipboard()->text();
    // An empty clipboard, or a text of 999 characters or more, leaves the present value in place.
    if (!testo.isEmpty() && testo.size() < 999) Riga1.valore->setEditText(testo);
  });
  connect(Button_IncVai, &QPushButton::clicked, this, [this] {
    // When the clipboard text is refused, the search still runs with the value already in the box.
    Button_Inc->click();
    CercaTuttoSenzaFiltri();
  });
  connect(Button_RicRapida, &QPushButton::clicked, this, [this] { RicercaRapida(true); });
  connect(Button_RicGruppi, &QPushButton::clicked, this, &TFormRicer::RicercaPerGruppi);
  connect(Button_disb, &QPushButton::clicked, this, [this] {
    if (!Archivio) return;
    // The qualification is needed: inside the window, plain Conferma is the member that confirms
    // the choice and closes.
    if (TotaleElementi >= 6000 &&
        !qo::Conferma(QStringLiteral("La ricerca potrebbe durare qualche minuto. Continuo")))
      return;
    qo::FiltraDistintaBase(Archivio);
    // No further filters: the table shows the ValidoGrd flags as FiltraDistintaBase left them.
    RiempiGriglia(false);
  });
  connect(BitBtn3, &QPushButton::clicked, this, &TFormRicer::Conferma);
  connect(BitBtn5, &QPushButton::clicked, this, &TFormRicer::ScegliTuttiTabella);
  connect(BitBtn7, &QPushButton::clicked, this, &TFormRicer::ScegliTuttoArchivio);
  connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton1, &QPushButton::clicked, this, &TFormRicer::SelezionaDeseleziona);
  connect(SpeedButton6, &QPushButton::clicked, this, &TFormRicer::MostraAlbero);
  connect(SpeedButton3, &QPushButton::clicked, this, [this] {
    // Only a request: the window closes first and ChiusuraComune then opens the insertion, so the
    // two windows are not stacked.
    NuovoRichiesto = true;
    reject();
  });
  connect(BitBtn_Prec, &QPushButton::clicked, this, [] { MostraRicercaPrecedente(); });
  connect(BitBtn_Succ, &QPushButton::clicked, this, [] { MostraRicercaSuccessiva(); });
  connect(BitBtn_Help, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("finestraricerca.html")); });
  connect(CheckBox3, &QCheckBox::toggled, this, [this] {
    // PreparaRicerca ticks this box before the window is shown; without the test that tick could
    // fill the table an extra time, before its rows are prepared.
    if (FinestraAperta) RiempiGriglia(false);
  });
  connect(RadioGroup1_Attv, &platform::GruppoRadio::Cliccato, this,
          [this] { RiempiGriglia(true); });
  connect(RadioGroup_gia, &platform::GruppoRadio::Cliccato, this, [this] { RiempiGriglia(true); });

  // Return true means the key is used up. Return inverts the mark and moves down one row, so
  // repeated presses mark consecutive rows; after an automatic choice the key is swallowed.
  DrawGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    if (SceltaAutomatica) return true;
    const int riga = DrawGrid1->currentRow();
    InvertiMarcatore(riga);
    // InvertiMarcatore may have confirmed and closed the window, hence the test of isVisible()
    // before moving on.
    if (isVisible() && riga + 1 < DrawGrid1->rowCount()) DrawGrid1->setCurrentCell(riga + 1, 2);
    return true;
  };
  connect(DrawGrid1, &platform::Griglia::cellDoubleClicked, this, [this](int riga) {
    if (SceltaAutomatica) return;
    bool piena = false;
    // The table can have more rows than results, so a double click counts only on a row with text
    // in some column from 2 on; columns 0 and 1 hold the number and the mark.
    for (int c = 2; c < DrawGrid1->columnCount() && !piena; ++c)
      piena = TestoNonVuoto(DrawGrid1->Cella(c, riga));
    if (piena) InvertiMarcatore(riga);
  });
  connect(DrawGrid1, &platform::Griglia::currentCellChanged, this,
          [this](int, int colonna) { ColonnaAttiva = colonna; });
  connect(DrawGrid1, &platform::Griglia::cellClicked, this, [this](int riga, int colonna) {
    // Row 0 is the header: a click there goes to the column's own handler and must not mark or
    // show a photo.
    if (riga == 0) {
      ClicIntestazione(colonna);
      return;
    }
    if (SceltaConfermata) return;
    Label_Pos->setText(QStringLiteral("c ") + QString::number(colonna) + QStringLiteral("   r ") +
                       QString::number(riga));
    if (!SceltaAutomatica && (QApplication::keyboardModifiers() & Qt::ControlModifier))
      InvertiMarcatore(riga);
    MostraFotoRiga();
  });
  connect(DrawGrid1, &platform::Griglia::currentCellChanged, this, [this] { MostraFotoRiga(); });
  // This box and the one in the photo frame mirror each other. The two connections do not loop,
  // because toggled is emitted only when the state really changes.
  connect(CheckBox_VisFoto, &QCheckBox::toggled, this, [this](bool attiva) {
    FrameVsFt1->CheckBox_VisFoto->setChecked(attiva);
    AggiornaPannelloFoto();
  });
  connect(FrameVsFt1->CheckBox_VisFoto, &QCheckBox::toggled, CheckBox_VisFoto,
          &QCheckBox::setChecked);
  connect(Button_InsFoto, &QPushButton::clicked, this, &TFormRicer::InserisciFotoRiga);
  connect(InserisciFoto1, &QAction::triggered, this, &TFormRicer::InserisciFotoRiga);
  connect(Button_ExpFoto, &QPushButton::clicked, this, &TFormRicer::EsportaFotoTabella);
  connect(EsportaFoto1, &QAction::triggered, this, &TFormRicer::EsportaFotoTabella);
  connect(ImportaleFotopertuttidaCodice1, &QAction::triggered, this,
          &TFormRicer::ImportaFotoTabella);
  connect(VisualizzaFoto1, &QAction::triggered, this, [this] {
    if (const ELEM* e = ElementoRiga(DrawGrid1->currentRow()))
      VisualizzaFoto(NomeFileFoto(Archivio, e, false));
  });
  DrawGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    ColoraCellaRisultato(colonna, riga, a);
  };
}

// Creates the second group of controls and the popup menu for the constructor. Buttons and menu
// entries that share a name or purpose are connected to the same member, so a change of behaviour
// belongs in that member.
void TFormRicer::CreaStrumenti() {
  // The parameter sets.
  Button_SavConf = CreaControllo<QPushButton>(this, "Button_SavConf", QStringLiteral("Memorizza"));
  Button_SavConf->setToolTip(QStringLiteral("Memorizza gli attuali Parametri"));
  Button_LegConf = CreaControllo<QPushButton>(this, "Button_LegConf", QStringLiteral("Carica"));
  Button_LegConf->setToolTip(QStringLiteral("Carica i Parametri memorizzati"));
  Button_DefConf = CreaControllo<QPushButton>(this, "Button_DefConf", QStringLiteral("Default"));
  Button_DefConf->setToolTip(
      QStringLiteral("Carica i parametri della ricerca \"Default\" precedentemente memorizzata"));
  CheckBox_Avvia =
      CreaControllo<QCheckBox>(this, "CheckBox_Avvia", QStringLiteral("Avvia ricerca"));
  Label_Azione = CreaControllo<QLabel>(this, "Label_Azione", QStringLiteral("Azione:"));
  ComboBox_Azione = CreaControllo<QComboBox>(this, "ComboBox_Azione");
  ComboBox_Azione->addItems(
      {QStringLiteral("< Nessuna >"), QStringLiteral("Analisi dati campo generico"),
       QStringLiteral("Analisi dati campo numerico"),
       QStringLiteral("Crea tabella associata al campo"), QStringLiteral("Ordina i risultati")});
  Label_Azione->hide();
  ComboBox_Azione->hide();
  // The action list has a meaning only together with the automatic start, so it appears and
  // disappears with this tick.
  connect(CheckBox_Avvia, &QCheckBox::toggled, this, [this](bool avvia) {
    Label_Azione->setVisible(avvia);
    ComboBox_Azione->setVisible(avvia);
  });
  connect(Button_SavConf, &QPushButton::clicked, this, [] { MemorizzaParametriRicerca(); });
  connect(Button_LegConf, &QPushButton::clicked, this, [] { CaricaParametriMemorizzati(); });
  connect(Button_DefConf, &QPushButton::clicked, this, [] { CaricaParametriDefault(); });

  // The result table's tools, as buttons and in the table's popup menu.
  Label_Pos = CreaControllo<QLabel>(this, "Label_Pos");
  Button_Ord = CreaControllo<QPushButton>(this, "Button_Ord", QStringLiteral("Ordina"));
  Button_Ord->setToolTip(QStringLiteral("Ordina i risultati"));
  Button_OptCol = CreaControllo<QPushButton>(this, "Button_OptCol", QStringLiteral("Ottimizza"));
  Button_OptCol->setToolTip(QStringLiteral("Ottimizza larghezza colonne"));
  Button_trovE = CreaControllo<QPushButton>(this, "Button_trovE", QStringLiteral("Trova ..."));
  Button_succE =
      CreaControllo<QPushButton>(this, "Button_succE", QStringLiteral("Trova successivo"));
  BitBtn6 = CreaControllo<QPushButton>(this, "BitBtn6", QStringLiteral("Catalogo"));
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  const auto voce = [this](const char* nome, const char* testo) {
    QAction* a = PopupMenu1->addAction(QString::fromUtf8(testo));
    a->setObjectName(QLatin1String(nome));
    return a;
  };
  Ordinairisultati1 = voce("Ordinairisultati1", "Ordina i risultati");
  Ottimizzalarghezzacolonne1 = voce("Ottimizzalarghezzacolonne1", "Ottimizza larghezza colonne");
  Larghezzacolonnedidefault1 = voce("Larghezzacolonnedidefault1", "Larghezza colonne di default");
  ColonneFisse0 = voce("ColonneFisse0", "Colonne Fisse = 0");
  ColonneFisse2 = voce("ColonneFisse2", "Colonne Fisse = 2");
  ColonneFisse3 = voce("ColonneFisse3", "Colonne Fisse = 3");
  Copia1 = voce("Copia1", "Copia");
  AssegnavaloreDatoattivo1 =
      voce("AssegnavaloreDatoattivo1", "Assegna il valore del dato attivo alla ricerca");
  RicercaquestoDato1 = voce("RicercaquestoDato1", "Ricerca questo dato su tutto l'archivio");
  Creatabellaassalcampo1 = voce("Creatabellaassalcampo1", "Crea tabella ass. al campo");
  AnalisiDatiGenerico1 = voce("AnalisiDatiGenerico1", "Analisi dati campo generico");
  AnalisiDatiNumerico1 = voce("AnalisiDatiNumerico1", "Analisi dati campo numerico");
  connect(Button_Ord, &QPushButton::clicked, this, &TFormRicer::OrdinaRisultati);
  connect(Ordinairisultati1, &QAction::triggered, this, &TFormRicer::OrdinaRisultati);
  connect(Button_OptCol, &QPushButton::clicked, this, [this] { OttimizzaColonne(true); });
  connect(Ottimizzalarghezzacolonne1, &QAction::triggered, this,
          [this] { OttimizzaColonne(true); });
  connect(Larghezzacolonnedidefault1, &QAction::triggered, this,
          &TFormRicer::LarghezzeColonnePredefinite);
  connect(ColonneFisse0, &QAction::triggered, this, [this] { ImpostaColonneFisse(0); });
  connect(ColonneFisse2, &QAction::triggered, this, [this] { ImpostaColonneFisse(2); });
  connect(ColonneFisse3, &QAction::triggered, this, [this] { ImpostaColonneFisse(3); });
  connect(Copia1, &QAction::triggered, this, [this] {
    QApplication::clipboard()->setText(
        DrawGrid1->Cella(DrawGrid1->currentColumn(), DrawGrid1->currentRow()));
  });
  connect(AssegnavaloreDatoattivo1, &QAction::triggered, this,
          [this] { AssegnaValoreAttivo(true, false); });
  connect(RicercaquestoDato1, &QAction::triggered, this,
          [this] { AssegnaValoreAttivo(true, true); });
  connect(Creatabellaassalcampo1, &QAction::triggered, this, &TFormRicer::CreaTabellaCampo);
  connect(AnalisiDatiGenerico1, &QAction::triggered, this, [this] { AnalisiCampo(false); });
  connect(AnalisiDatiNumerico1, &QAction::triggered, this, [this] { AnalisiCampo(true); });
  connect(Button_trovE, &QPushButton::clicked, this, [this] { TrovaInTabella(false); });
  connect(Button_succE, &QPushButton::clicked, this, [this] { TrovaInTabella(true); });
  connect(BitBtn6, &QPushButton::clicked, this, &TFormRicer::MostraCatalogo);
  DrawGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DrawGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
    const Qt::KeyboardModifiers tasti = QApplication::keyboardModifiers();
    // Shift or Ctrl with the right button is the quick form of the entry AssegnavaloreDatoattivo1:
    // it makes the same call and opens no menu.
    if (tasti & (Qt::ShiftModifier | Qt::ControlModifier)) {
      AssegnaValoreAttivo(true, false);
      return;
    }
    AssegnaValoreAttivo(false, false);
    PopupMenu1->popup(DrawGrid1->viewport()->mapToGlobal(punto));
  });
}

// Entry 0 is "all fields" and -1 an empty box; both give 0, which callers must test before using
// the result as an index.
int TFormRicer::PosizioneCampoRiga(const RigaCondizione& r) const {
  const int k = r.campo->currentIndex();
  return k <= 0 ? 0 : PosizioneColonnaRicerca(Archivio, k);
}

// Search column k stands in table column k + 1, because column 0 holds the row number and column 1
// the mark.
void TFormRicer::ScriviIntestazioni() {
  platform::Griglia& g = *DrawGrid1;
  g.ImpostaCella(0, 0, QStringLiteral("N."));
  g.ImpostaCella(1, 0, QStringLiteral("Selez."));
  const int n = NumeroColonneRicerca(Archivio);
  for (int k = 1; k <= n; ++k) {
    const QString nome = LeggiNomeCampo(Archivio, PosizioneColonnaRicerca(Archivio, k));
    // The number is put in front on request, and also when the field has no name, so that its
    // entry in the field boxes is not blank: the third column reads "3-Codice" with numbers on, or
    // "3-" when unnamed.
    g.ImpostaCella(k + 1, 0,
                   VisualizzaNCampo1->isChecked() || nome.trimmed().isEmpty()
                       ? QString::number(k) + QLatin1Char('-') + nome
                       : nome);
  }
}

// Rebuilds the three field boxes from the table's headers, so ScriviIntestazioni must have run for
// the same archive. The column count must not change between the two calls.
void TFormRicer::InizializzaComboBox() {
  const int n = NumeroColonneRicerca(Archivio);
  for (RigaCondizione* r : {&Riga1, &Riga2, &Riga3}) {
    const int scelto = r->campo->currentIndex();
    // Clearing and refilling would emit index changes and run AggiornaRigheCondizione on
    // half-filled boxes; it is called once at the end instead.
    const QSignalBlocker blocco(r->campo);
    r->campo->clear();
    r->campo->addItem(TuttiICampi);
    for (int k = 1; k <= n; ++k) r->campo->addItem(DrawGrid1->Cella(k + 1, 0));
    // The old choice may not exist in another archive: entry 7 becomes 5 where there are five
    // columns, and an empty box's -1 becomes 0.
    r->campo->setCurrentIndex(std::clamp(scelto, 0, n));
  }
  AggiornaRigheCondizione();
}

// Derives the visible and enabled controls of the rows from their fields and conditions. It runs
// after each change of either box, so it must itself change a condition without emitting signals.
void TFormRicer::AggiornaRigheCondizione() {
  bool conValore = true;
  bool semplici = true;
  for (RigaCondizione* r : {&Riga1, &Riga2, &Riga3}) {
    const bool tutti = r->campo->currentIndex() <= 0;
    r->condizione->setEnabled(!tutti);
    // A search on all fields accepts conditions 1 and 11 alone. Any other is put back to 1, and
    // the box is disabled so that the user cannot pick a different one.
    if (tutti && r->condizione->currentIndex() != 1 && r->condizione->currentIndex() != 11) {
      const QSignalBlocker blocco(r->condizione);
      r->condizione->setCurrentIndex(1);
    }
    const bool valore = CondizioneConValore(r->condizione->currentIndex());
    // The field box tells whether a row is shown: MostraRiga switches it and the condition box,
    // while value and lookup button follow here, hidden also for conditions that take no value.
    const bool rigaVisibile = !r->campo->isHidden();
    r->valore->setVisible(rigaVisibile && valore);
    const int posizione = PosizioneCampoRiga(*r);
    r->tabella->setVisible(rigaVisibile && valore);
    // The lookup button needs a bound archive, a single field and an existing table for it; the
    // tests stand in this order because the last one dereferences Archivio.
    r->tabella->setEnabled(Archivio && posizione > 0 &&
                           Archivio->DatiCampi[std::size_t(posizione)].EsisteTabOk);
    if (r == &Riga1) conValore = valore;
    // A condition with index above 9 in any shown row turns the three headings from navy to red;
    // hidden rows do not count.
    if (rigaVisibile && r->condizione->currentIndex() > 9) semplici = false;
  }
  Label7->setVisible(conValore);
  const QString colore =
      semplici ? QStringLiteral("color: #000080") : QStringLiteral("color: #ff0000");
  for (QLabel* l : {Label_campo, Label_condz, Label7}) l->setStyleSheet(colore);
  // The shortcut to "all fields" makes sense while row 1 names one field and is the sole row; its
  // condition box is enabled exactly in the first case.
  Label_tutti->setVisible(Riga1.condizione->isEnabled() && Riga2.campo->isHidden());
  // Pasting writes into row 1, so the paste buttons go away when row 1 takes no value or when a
  // second row is open.
  const bool incolla = !Riga1.valore->isHidden() && Riga2.campo->isHidden();
  Button_Inc->setVisible(incolla);
  Button_IncVai->setVisible(incolla);
}

// Shows or hides row 2 or 3; any number other than 2 means row 3. The texts and choices of a
// hidden row stay in its boxes, but AvviaRicerca does not use them.
void TFormRicer::MostraRiga(int riga, bool visibile) {
  RigaCondizione& r = riga == 2 ? Riga2 : Riga3;
  for (QWidget* w : {static_cast<QWidget*>(r.campo), static_cast<QWidget*>(r.condizione)})
    w->setVisible(visibile);
  r.piu->setText(visibile ? QStringLiteral("-") : QStringLiteral("+"));
  // Row 3 cannot stay open without row 2, because AvviaRicerca stops at the first hidden row and
  // would pass over it.
  if (riga == 2 && !visibile) MostraRiga(3, false);
  if (riga == 2) Riga3.piu->setVisible(visibile);
  AggiornaRigheCondizione();
}

// Sizes the table for the archive and picks the elements first shown. With storia it also clears
// the selection, loads the search history and fills the table; without it those steps are left to
// the caller, as in SelezionaElementoCodice and ScegliElementoArchivio.
void TFormRicer::PreparaRicerca(bool storia, bool multipla) {
  RecArchivio* a = Archivio;
  MultiplaConsentita = multipla;
  TotaleElementi = ContaElementi(a->PE);
  // Built once here, as the archive's total stays the same during a search; AggiornaEtichette
  // appends it to the count of results, giving for example "12 / 350".
  TestoTotale = QStringLiteral(" / ") + TestoConteggio(TotaleElementi);
  const int n = std::max(a->DAT.NumElemRicerca, 0);
  platform::Griglia& g = *DrawGrid1;
  int righe = 0;
  // A small archive is shown whole, with at least 101 rows; otherwise just NumElemRicerca elements
  // are. With a limit of 200, an archive of 40 gives 101 rows and one of 5000 gives 201, the extra
  // row being the header.
  if (TotaleElementi < n) {
    ImpostaVisibiliTutti(a->PE, true);
    righe = std::max(101, TotaleElementi + 1);
  } else {
    righe = n + 1;
    // In inverse order RiempiGriglia puts the end of the list at the top, so the elements to start
    // with are the last ones.
    if (a->DAT.RicercaInversaOk)
      ImpostaVisibiliUltimi(a->PE, n);
    else
      ImpostaVisibiliPrimi(a->PE, n);
  }
  CheckBox3->setChecked(true);
  // Must precede RiempiGriglia, which writes a mark for each shown element whose ValidoSel is
  // still set from an earlier search.
  if (storia) ImpostaSelezioneTutti(a->PE, false);
  {
    platform::AggiornamentoGriglia blocco(g);
    g.setColumnCount(NumeroColonneRicerca(a) + 2);
    g.setRowCount(righe);
    g.Modello().Svuota(0, 0);
    NumeraRigheGriglia(g);
  }
  ImpostaAspettoGriglia(g);
  platform::AspettoGriglia aspetto = g.Aspetto();
  g.ImpostaAspetto(aspetto);
  ScriviIntestazioni();
  InizializzaComboBox();
  ApplicaLarghezzeColonne();
  PreparaStorico();
  // Hides row 3 as well. Both are then reset so that opening one later does not bring back an old
  // condition; row 1 is left as it is for the entry routine to set.
  MostraRiga(2, false);
  for (RigaCondizione* r : {&Riga2, &Riga3}) {
    r->condizione->setCurrentIndex(1);
    r->valore->setEditText(QString());
    r->campo->setCurrentIndex(0);
  }
  g.setCurrentCell(1, 2);
  if (storia) {
    // The boxes are reloaded only when the archive changes. For the same archive they already hold
    // the history, including values added since, in their current order.
    if (a->NUMARCH != ArchivioStoria) {
      ArchivioStoria = a->NUMARCH;
      const auto& testi = TestiRicercaRecenti[std::size_t(IndiceArchivio(a->TipoArc7))];
      for (RigaCondizione* r : {&Riga1, &Riga2, &Riga3}) {
        r->valore->clear();
        for (const QString& t : testi)
          if (!t.isEmpty()) r->valore->addItem(t);
        // Adding the first entry to an empty editable box also copies it into the edit line, which
        // has to be emptied again.
        r->valore->setEditText(QString());
      }
    }
    ImpostaAttivi(*this);
    RiempiGriglia(true);
  }
}

// A hidden group does not filter: the active filter is then skipped altogether, whereas the stock
// filter is still called, with its condition off.
void TFormRicer::FiltraAttiviGiacenza() {
  if (!RadioGroup1_Attv->isHidden()) FiltraAttivi(Archivio, RadioGroup1_Attv->ItemIndex());
  FiltraGiacenza(Archivio, !RadioGroup_gia->isHidden() && RadioGroup_gia->ItemIndex() == 1,
                 CheckBox_VisArtCmp->isChecked());
}

// Rebuilds rows, counts and labels from ValidoGrd. Pass filtri as false when those flags are
// already final, true when the active and stock choices must first be applied to them.
void TFormRicer::RiempiGriglia(bool filtri) {
  platform::CursoreAttesaGuardia attesa;
  RecArchivio* a = Archivio;
  platform::Griglia& g = *DrawGrid1;
  // The rows are again in filling order, so row r is elementiRighe_[r - 1] and ElementoRiga need
  // not read the number column.
  TabellaOrdinata = false;
  if (filtri) FiltraAttiviGiacenza();
  // Counted after the filters and whether or not rows are shown. With CheckBox3 off,
  // elementiRighe_ is empty while NumeroRisultati still tells how many were found.
  NumeroRisultati = ContaVisibili(a->PE);
  elementiRighe_.clear();
  if (CheckBox3->isChecked()) {
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      if (e->ValidoGrd) elementiRighe_.push_back(e);
    if (a->DAT.RicercaInversaOk) std::reverse(elementiRighe_.begin(), elementiRighe_.end());
    platform::AggiornamentoGriglia blocco(g);
    // The table only grows here. A smaller result leaves rows below the last element, so code that
    // reads a row must check it against elementiRighe_.
    if (g.rowCount() < NumeroRisultati + 1) g.setRowCount(NumeroRisultati + 1);
    // The rows' numbers and fields are made as the table shows them: a result of many rows
    // holds no text for the rows nobody scrolls to. The marks of the rows are written.
    g.Modello().ImpostaFonte(1, g.rowCount() - 1, 0, [this](int colonna, int i) {
      return TestoCellaRisultato(colonna, i);
    });
    // Marks are rewritten from ValidoSel, so a selection stored on the elements survives a refill.
    for (int r = 1; r <= int(elementiRighe_.size()); ++r)
      if (elementiRighe_[std::size_t(r - 1)]->ValidoSel) g.ImpostaCella(1, r, MarcatoreRicerca());
  } else {
    platform::AggiornamentoGriglia blocco(g);
    g.setRowCount(31);
    g.Modello().Svuota(1, 1);
  }
  if (CheckBox2->isChecked()) {
    g.setCurrentCell(1, 2);
    g.ImpostaRigaInAlto(1);
  } else {
    // Without "go to the start" the table scrolls so that the last results fill the view: with 500
    // results and 20 visible rows the top row is 481. A result shorter than the view starts at row
    // 1, and the minimum of 1 covers a view with no height yet.
    const int visibili = std::max(g.viewport()->height() / (g.AltezzaRighe() + 3), 1);
    const int alto = std::max(int(elementiRighe_.size()) - visibili + 1, 1);
    g.ImpostaRigaInAlto(alto);
    g.setCurrentCell(alto, 2);
  }
  if (CheckBox_Otmz->isChecked()) OttimizzaColonne(false);
  // Last but for the photo, because it can take the automatic choice and needs the rows, the marks
  // and the current row in their final state.
  AggiornaEtichette();
  MostraFotoRiga();
}

// Recomputes captions and visibility from the marks and the result count. It is more than a
// display routine: its last step can make the choice by itself, so callers must expect
// SceltaConfermata to change.
void TFormRicer::AggiornaEtichette() {
  const platform::Griglia& g = *DrawGrid1;
  int marcate = 0;
  // Every row is read at each call, so code that marks many rows at once should call this after
  // the loop, as SelezionaDeseleziona does.
  for (int r = 1; r < g.rowCount(); ++r) marcate += Marcata(g, r) ? 1 : 0;
  Label5->setText((NumeroRisultati == 0 ? QString() : TestoConteggio(NumeroRisultati)) +
                  TestoTotale);
  Label6->setText(marcate == 0 ? QString() : TestoConteggio(marcate));
  Label3->setVisible(NumeroRisultati > 0);
  BitBtn9->setVisible(NumeroRisultati != TotaleElementi);
  BitBtn5->setVisible(NumeroRisultati > 1 && MultiplaConsentita);
  BitBtn7->setVisible(MultiplaConsentita);
  const QString conteggio = TestoConteggio(NumeroRisultati);
  const QString articolo = ArticoloConteggio(conteggio);
  if (CheckBox3->isChecked()) {
    BitBtn5->setText(QStringLiteral("Tutti ") + articolo + conteggio +
                     QStringLiteral(" in tabella"));
    Label3->setText(QStringLiteral("Ricercati e visualizzati in tabella:"));
  } else {
    BitBtn5->setText(QStringLiteral("Tutti ") + articolo + conteggio + QStringLiteral(" trovati"));
    Label3->setText(QStringLiteral("Trovati:"));
  }
  BitBtn5->setToolTip(QStringLiteral("Seleziona e conferma ") + BitBtn5->text());
  BitBtn2->setText(QStringLiteral("Ricerca sui ") + conteggio);
  BitBtn2->setVisible(NumeroRisultati > 0);
  Label4->setVisible(!Label6->text().isEmpty());
  const int riga = g.currentRow();
  // isVisibleTo(this) answers as if the window were open; this routine also runs before it is
  // shown, when isVisible() would be false. The button needs a mark or a current row that holds a
  // result.
  BitBtn3->setVisible(Label4->isVisibleTo(this) ||
                      (riga >= 1 && riga <= int(elementiRighe_.size())));
  if (marcate == 0) {
    BitBtn3->setText(QStringLiteral("Ok elemento attivo"));
    BitBtn3->setToolTip(QStringLiteral("Conferma solo l'elemento attivo"));
  } else if (marcate == 1) {
    BitBtn3->setText(QStringLiteral("Ok elemento selezionato"));
    BitBtn3->setToolTip(QStringLiteral("Conferma solo l'elemento selezionato"));
  } else {
    const QString n = TestoConteggio(marcate);
    BitBtn3->setText(QStringLiteral("Ok ") + ArticoloConteggio(n) + n +
                     QStringLiteral(" selezionati"));
    BitBtn3->setToolTip(QStringLiteral("Conferma solo ") + ArticoloConteggio(n) + n +
                        QStringLiteral(" elementi selezionati"));
  }
  // From here on BitBtn3 being hidden serves as the test for "no row to act on", so its visibility
  // must be settled first.
  Button_Ord->setVisible(!BitBtn3->isHidden());
  Ordinairisultati1->setVisible(!BitBtn3->isHidden());
  const bool articoli = Archivio && Archivio->TipoArc7 == AArticoli78 && ProduzioneAttiva();
  SpeedButton6->setVisible(articoli && !BitBtn3->isHidden());
  Button_disb->setVisible(articoli);
  // The automatic choice of a single result.
  if (CheckBox4->isChecked() && NumeroRisultati == 1 && !SceltaConfermata && !BitBtn3->isHidden()) {
    if (marcate == 0 && !elementiRighe_.empty()) DrawGrid1->setCurrentCell(1, 2);
    TrasferisciSelezione();
    SceltaConfermata = true;
    SceltaAutomatica = true;
  }
}

// Searches with row 1 and then narrows the result with rows 2 and 3, so the rows combine as "and".
// The flags say whether to start from the whole archive, apply the condition, show everything, and
// use the further rows.
void TFormRicer::AvviaRicerca(bool archivioIntero, bool applica, bool mostraTutti, bool usaRighe) {
  if (!Archivio) return;
  cronometro_.start();
  {
    platform::CursoreAttesaGuardia attesa;
    // The condition of a row; "NON duplicati" applied, on any row, ticks "visualizza anche
    // l'originale".
    const auto condizione = [this](const RigaCondizione& r, bool applicata) {
      CondizioneRicerca c;
      c.indice = r.condizione->currentIndex();
      c.valore = r.valore->currentText();
      c.tuttiCampi = r.campo->currentIndex() <= 0;
      // For all fields the position is a mere valid placeholder beside tuttiCampi; for one field
      // it is the position behind the chosen search column.
      c.posizione = c.tuttiCampi ? 1 : PosizioneCampoRiga(r);
      c.soloLettere = CheckBox_RicA1->isChecked();
      // The box is ticked before conOriginale is read, so the search that picks this condition
      // already uses the setting.
      if (applicata && c.indice == 12) CheckBox_dpl->setChecked(true);
      c.conOriginale = CheckBox_dpl->isChecked();
      return c;
    };
    QString errore;
    // A negative result is an error with its text in errore. In row 1 it ends the search before
    // the table is refilled; in a later row it ends the chain, and the table is still refilled.
    if (RicercaCondizione(Archivio, condizione(Riga1, applica), archivioIntero, applica,
                          mostraTutti, &errore) < 0) {
      Avvisa(errore);
      return;
    }
    if (usaRighe && !mostraTutti) {
      for (const RigaCondizione* r : {&Riga2, &Riga3}) {
        if (r->campo->isHidden()) break;
        // archivioIntero is false here whatever the caller asked, which makes each further row
        // work on what the previous one left.
        if (RicercaCondizione(Archivio, condizione(*r, true), false, true, false, &errore) < 0) {
          Avvisa(errore);
          break;
        }
      }
    }
  }
  RiempiGriglia(!mostraTutti);
  // A value enters the history only when its condition was applied and something was found, so
  // mistyped values do not fill it.
  if (applica && NumeroRisultati > 0) {
    const QString valore = Riga1.valore->currentText().trimmed();
    if (!valore.isEmpty()) {
      // The value moves to the top of all three boxes: the list A, B, C becomes C, A, B after a
      // search for C. A value already at the top is left alone.
      for (RigaCondizione* r : {&Riga1, &Riga2, &Riga3}) {
        const int esistente = r->valore->findText(valore);
        if (esistente == 0) continue;
        const QString testo = r->valore->currentText();
        if (esistente > 0) r->valore->removeItem(esistente);
        r->valore->insertItem(0, valore);
        // Removing and inserting entries can change the edit line, so the text the user had typed
        // is put back.
        r->valore->setEditText(testo);
      }
      StoriaCambiata = true;
    }
  }
  // "Show all" is not recorded as a result, so the previous and next buttons step through real
  // searches.
  if (!mostraTutti) MemorizzaRisultatoRicerca();
  Label_Tempo->setText(QTime(0, 0)
                           .addMSecs(int(std::min<qint64>(cronometro_.elapsed() * 100, 86399999)))
                           .toString(QStringLiteral("hh:mm:ss")));
}

// Searches row 1's value everywhere, in all fields, with the stock and active filters lifted and
// the comparison on letters and digits. The user's settings are restored afterwards without
// another search, so the table may hold rows that the displayed filters would exclude.
void TFormRicer::CercaTuttoSenzaFiltri() {
  const int giacenza = RadioGroup_gia->ItemIndex();
  const int attivi = RadioGroup1_Attv->ItemIndex();
  const bool soloLettere = CheckBox_RicA1->isChecked();
  RadioGroup_gia->ImpostaItemIndex(0);
  RadioGroup1_Attv->ImpostaItemIndex(2);
  CheckBox_RicA1->setChecked(true);
  // Changing to all fields also makes AggiornaRigheCondizione replace an unsuitable condition, so
  // a condition meant for one field does not take part.
  Riga1.campo->setCurrentIndex(0);
  MostraRiga(2, false);
  AvviaRicerca(true, true, false, true);
  RadioGroup_gia->ImpostaItemIndex(giacenza);
  RadioGroup1_Attv->ImpostaItemIndex(attivi);
  CheckBox_RicA1->setChecked(soloLettere);
  DrawGrid1->setFocus();
}

// Picks the elements marked for quick search and lets the user confirm them in a list. With
// chiudi, from the button, the open window is closed or put right here; without it, before
// opening, a false result leaves the repair to InizializzaRicerca.
bool TFormRicer::RicercaRapida(bool chiudi) {
  RecArchivio* a = Archivio;
  if (!a) return false;
  // Where the archive asks for the letters, cancelling that table ends the quick search with rows
  // and flags untouched; confirmed letters are kept on the archive for the next time.
  if (a->DAT.GestRicercaRapidaOk && a->DAT.ChiediTabRicRapidaOk) {
    QString lettere;
    ScegliRicercaRapida(a, a->DAT.StrRicercaRapida, lettere);
    if (!TabellaConfermata) return false;
    a->DAT.StrRicercaRapida = lettere;
  }
  const int trovati = SelezionaRapida(a, a->DAT.GestRicercaRapidaOk, a->DAT.StrRicercaRapida);
  if (trovati > 0 || chiudi) {
    RiempiGriglia(false);
    // The shown rows are marked and passed to ValidoSel before the list opens, so it starts with
    // the whole quick selection.
    for (int r = 1; r <= int(elementiRighe_.size()); ++r)
      DrawGrid1->ImpostaCella(1, r, MarcatoreRicerca());
    TrasferisciSelezione();
  }
  if (trovati > 0 && SelezioneMultiplaElenco(a, false)) {
    SceltaConfermata = true;
    if (chiudi) accept();
    return true;
  }
  // Nothing was confirmed and the window stays open, so the marks and the selection made above are
  // removed. The row numbers are written again after the cells are cleared, and the message
  // appears only when nothing was found.
  if (chiudi) {
    DrawGrid1->Modello().Svuota(1, 1);
    NumeraRigheGriglia(*DrawGrid1);
    ImpostaSelezioneTutti(a->PE, false);
    if (trovati == 0)
      Avvisa(
          QStringLiteral("Non esistono elementi con il campo \"Ricerca Rapida\" contrassegnato."));
  }
  return false;
}

// The result says whether the search may go on, not whether something was chosen: below -1 the
// user gave up and false makes InizializzaRicerca end; -1 goes on with the rows unchanged; 0 or
// more shows that group.
bool TFormRicer::RicercaPerGruppi() {
  RecArchivio* a = Archivio;
  if (!a || a->DAT.iNcCatRic <= 0) return false;
  const int gruppo = ScegliGruppoRicerca(a->NUMARCH, a->TipoArc7, false, false, true, true);
  if (gruppo < -1) return false;
  if (gruppo == -1) return true;
  SelezionaGruppo(a, gruppo);
  RiempiGriglia(true);
  MemorizzaRisultatoRicerca();
  // One element in the group is taken at once. The current row is set first because
  // TrasferisciSelezione marks it when no row is marked.
  if (NumeroRisultati == 1 && !SceltaConfermata) {
    DrawGrid1->setCurrentCell(1, 2);
    TrasferisciSelezione();
    SceltaConfermata = true;
  }
  return true;
}

// --- Photos.

void TFormRicer::AggiornaPannelloFoto() {
  // The photo controls depend on each other in steps: the archive must manage photos, the box must
  // be ticked for the panel, and the commands need both the panel and FotoConsentite, which the
  // entry routine sets.
  const bool gestite = Archivio != nullptr && Archivio->DAT.GestFotoOk;
  CheckBox_VisFoto->setVisible(gestite);
  VisualizzaFoto1->setVisible(gestite);
  Panel_VisFoto->setVisible(gestite && CheckBox_VisFoto->isChecked());
  const bool comandi = FotoConsentite && !Panel_VisFoto->isHidden();
  Button_InsFoto->setVisible(comandi);
  Button_ExpFoto->setVisible(comandi);
  InserisciFoto1->setVisible(comandi);
  EsportaFoto1->setVisible(comandi);
  ImportaleFotopertuttidaCodice1->setVisible(comandi);
  MostraFotoRiga();
}

void TFormRicer::MostraFotoRiga() {
  // This runs at every change of the current cell, so the file is read only while the panel is
  // there to show it.
  if (Panel_VisFoto->isHidden() || !CheckBox3->isChecked()) return;
  const ELEM* e = ElementoRiga(DrawGrid1->currentRow());
  if (e == nullptr) {
    FrameVsFt1->Svuota();
    return;
  }
  FrameVsFt1->LeggiFoto(Archivio, e, true, false);
}

// The pointers come in filling order even when the table is sorted. They still belong to the
// archive and must not be deleted or kept after it changes.
std::vector<const ELEM*> TFormRicer::ElementiTabella() const {
  return {elementiRighe_.begin(), elementiRighe_.end()};
}

void TFormRicer::InserisciFotoRiga() {
  if (!CheckBox_VisFoto->isChecked()) return;
  const ELEM* e = ElementoRiga(DrawGrid1->currentRow());
  if (e == nullptr) return;
  if (InserisciFotoElemento(Archivio, e, *FrameVsFt1, UltimaFotoScelta)) MostraFotoRiga();
}

void TFormRicer::EsportaFotoTabella() {
  if (!qo::Conferma(
          QStringLiteral("Confermi l’esportazione di tutte le foto relativi agli elementi "
                         "in tabella")))
    return;
  const int n = EsportaFotoElementi(Archivio, ElementiTabella());
  if (n == 0)
    MostraTesto(QStringLiteral("Nessuna foto è stata esportata"));
  else if (n == 1)
    MostraTesto(QStringLiteral("Esportata una sola foto"));
  else
    MostraTesto(QStringLiteral("Esportate ") + QString::number(n) + QStringLiteral(" foto"));
  EsploraCartella(DirScambio);
}

void TFormRicer::ImportaFotoTabella() {
  const QString file = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Importa Foto"), UltimaFotoScelta,
      QStringLiteral("All (*.jpg *.jpeg);;Tutti i File (*.*)"));
  if (file.isEmpty()) return;
  UltimaFotoScelta = file;
  // The chosen file supplies just its folder and extension, which are then used for all the
  // elements in the table.
  const QFileInfo info(file);
  const int n = ImportaFotoElementi(Archivio, ElementiTabella(), info.absolutePath(), info.suffix(),
                                    *FrameVsFt1);
  if (n == 0)
    MostraTesto(QStringLiteral("Nessuna foto è stata importata"));
  else if (n == 1)
    MostraTesto(QStringLiteral("Importata una sola foto"));
  else
    MostraTesto(QStringLiteral("Importate ") + QString::number(n) + QStringLiteral(" foto"));
  MostraFotoRiga();
}

// Maps a table row to its element. In a sorted table, a first row with number 37 gives
// elementiRighe_[36], not the first entry.
ELEM* TFormRicer::ElementoRiga(int riga) const {
  // A sorted table's rows keep the number they had when filled.
  if (TabellaOrdinata && riga >= 1 && riga < DrawGrid1->rowCount())
    riga = DrawGrid1->Cella(0, riga).toInt();
  // Covers the header, the rows below the results, an empty number cell (read as 0) and a table
  // filled without rows; callers must handle the null.
  if (riga < 1 || riga > int(elementiRighe_.size())) return nullptr;
  return elementiRighe_[std::size_t(riga - 1)];
}

void TFormRicer::InvertiMarcatore(int riga) {
  if (!ElementoRiga(riga) && !TabellaOrdinata) return;
  if (riga < 1 || riga >= DrawGrid1->rowCount()) return;
  // marcata is the new state, the opposite of what the cell shows now.
  const bool marcata = !Marcata(*DrawGrid1, riga);
  DrawGrid1->ImpostaCella(1, riga, marcata ? MarcatoreRicerca() : QString());
  AggiornaEtichette();
  // In single-choice mode the first mark confirms and closes the window. Removing a mark does not,
  // and loops over several rows must untick CheckBox1 first.
  if (marcata && CheckBox1->isChecked()) {
    TrasferisciSelezione();
    SceltaConfermata = true;
    accept();
  }
}

// Turns the marks of the table into ValidoSel on the elements and sets PElemtr. It replaces the
// earlier selection, so it must run before anything that reads ValidoSel as the user's choice.
void TFormRicer::TrasferisciSelezione() {
  RecArchivio* a = Archivio;
  a->PElemtr = nullptr;
  platform::Griglia& g = *DrawGrid1;
  bool qualcuna = false;
  for (int r = 1; r < g.rowCount() && !qualcuna; ++r) qualcuna = Marcata(g, r);
  // With no mark the current row counts as the choice, which is what makes "Ok elemento attivo"
  // work.
  if (!qualcuna && g.currentRow() >= 1) g.ImpostaCella(1, g.currentRow(), MarcatoreRicerca());
  if (TabellaOrdinata) {
    // The rows were reordered: each marked row names its element by its number.
    ImpostaSelezioneTutti(a->PE, false);
    // Collects the results again in list order, so that a row's number can be turned into a place
    // in it.
    std::vector<ELEM*> risultati;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      if (e->ValidoGrd) risultati.push_back(e);
    for (int r = 1; r < g.rowCount(); ++r) {
      if (!Marcata(g, r)) continue;
      const int numero = g.Cella(0, r).toInt();
      // In inverse order number 1 was given to the last result: among 50 results, number 1 means
      // place 50 and number 50 means place 1.
      const int posizione = a->DAT.RicercaInversaOk ? int(risultati.size()) + 1 - numero : numero;
      if (posizione >= 1 && posizione <= int(risultati.size()))
        risultati[std::size_t(posizione - 1)]->ValidoSel = true;
    }
  } else {
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoSel = false;
    // Here the row order is that of elementiRighe_, which is already reversed where needed, so no
    // conversion applies. Each shown element gets its flag set or cleared.
    for (int r = 1; r <= int(elementiRighe_.size()); ++r)
      elementiRighe_[std::size_t(r - 1)]->ValidoSel = Marcata(g, r);
  }
  // PElemtr becomes the first selected element in the archive's order, which may differ from the
  // topmost marked row.
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
    if (e->ValidoSel) {
      a->PElemtr = e;
      break;
    }
}

void TFormRicer::Conferma() {
  // A single result is marked in row 1 explicitly, because the current row may be an empty one and
  // TrasferisciSelezione would mark that instead.
  if (NumeroRisultati == 1) {
    bool qualcuna = false;
    for (int r = 1; r < DrawGrid1->rowCount() && !qualcuna; ++r) qualcuna = Marcata(*DrawGrid1, r);
    if (!qualcuna) DrawGrid1->ImpostaCella(1, 1, MarcatoreRicerca());
  }
  TrasferisciSelezione();
  SceltaConfermata = true;
  accept();
}

void TFormRicer::ScegliTuttiTabella() {
  RecArchivio* a = Archivio;
  a->PElemtr = nullptr;
  const bool risultati = NumeroRisultati > 0;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    // The marks are ignored: all results are taken, including those not shown as rows. With no
    // result at all, the whole archive is selected.
    e->ValidoSel = risultati ? e->ValidoGrd : true;
    if (e->ValidoSel && !a->PElemtr) a->PElemtr = e;
  }
  SceltaConfermata = true;
  accept();
}

void TFormRicer::ScegliTuttoArchivio() {
  RecArchivio* a = Archivio;
  // Both flags are set, so the elements count as shown as well as chosen, whatever the last search
  // left.
  ImpostaVisibiliTutti(a->PE, true);
  ImpostaSelezioneTutti(a->PE, true);
  a->PElemtr = a->PE;
  SceltaConfermata = true;
  accept();
}

void TFormRicer::SelezionaDeseleziona() {
  platform::Griglia& g = *DrawGrid1;
  // The first row decides for all: if it is marked the marks are removed, otherwise every result
  // row is marked, even where some already were.
  const QString valore = Marcata(g, 1) ? QString() : MarcatoreRicerca();
  for (int r = 1; r <= NumeroRisultati && r < g.rowCount(); ++r) g.ImpostaCella(1, r, valore);
  AggiornaEtichette();
}

// Handles what the controls have no signal for: a press on the "all fields" label, typing on the
// table, and dragging over several rows. Returning true uses the event up; the rest goes to
// QDialog.
bool TFormRicer::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == Label_tutti && evento->type() == QEvent::MouseButtonPress) {
    Riga1.campo->setCurrentIndex(0);
    return true;
  }
  if (oggetto == DrawGrid1 && evento->type() == QEvent::KeyPress) {
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (SceltaAutomatica) return true;
    const QString testo = tasto->text();
    // A character typed on the table starts a new value, replacing the old one, in the last row
    // that shows a value box. With rows 1 and 2 open, typing "r" writes it in row 2. Ctrl
    // combinations pass through to the table.
    if (testo.size() == 1 && testo.at(0).unicode() >= 32 && testo.at(0).unicode() <= 122 &&
        !Riga1.valore->isHidden() && !(tasto->modifiers() & Qt::ControlModifier)) {
      QComboBox* valore = !Riga3.valore->isHidden()   ? Riga3.valore
                          : !Riga2.valore->isHidden() ? Riga2.valore
                                                      : Riga1.valore;
      valore->setEditText(testo);
      valore->setFocus();
      return true;
    }
  }
  if (oggetto == DrawGrid1->viewport() && evento->type() == QEvent::MouseButtonRelease &&
      !SceltaAutomatica) {
    const platform::Griglia::Selezione s = DrawGrid1->SelezioneCorrente();
    // A selection of one row is an ordinary click and changes no mark; from two rows on, each
    // row's mark is inverted. The header row is excluded.
    if (s.alto > 0 && s.alto < s.basso) {
      const bool unoSolo = CheckBox1->isChecked();
      // With the box ticked, InvertiMarcatore would confirm at the first marked row and lose the
      // others, so it is unticked for the loop and the confirmation follows once at the end.
      CheckBox1->setChecked(false);
      for (int r = s.alto; r <= s.basso; ++r) InvertiMarcatore(r);
      CheckBox1->setChecked(unoSolo);
      if (unoSolo) {
        TrasferisciSelezione();
        SceltaConfermata = true;
        accept();
      }
    }
  }
  return QDialog::eventFilter(oggetto, evento);
}

// Copies the window's settings back to the archive and saves them if something changed. It must
// run after the window has closed and before another archive is bound, because it reads the
// controls as they stand.
void TFormRicer::ChiudiRicerca() {
  RecArchivio* a = Archivio;
  if (!a) return;
  const int indice = IndiceArchivio(a->TipoArc7);
  if (StoriaCambiata) {
    auto& testi = TestiRicercaRecenti[std::size_t(indice)];
    // The three boxes share the same history, so the first is enough. Places beyond its entries
    // are emptied and entries beyond NumTestiRicercaRecenti are not kept.
    for (int i = 0; i < NumTestiRicercaRecenti; ++i)
      testi[std::size_t(i)] = i < Riga1.valore->count() ? Riga1.valore->itemText(i) : QString();
  }
  bool salva = StoriaCambiata;
  // Writes an option only when it differs, so closing an unchanged search does not save the
  // archive's data.
  const auto aggiorna = [&salva](auto& opzione, auto valore) {
    if (opzione != valore) {
      opzione = valore;
      salva = true;
    }
  };
  aggiorna(a->DAT.VisFotoRicOk, CheckBox_VisFoto->isChecked());
  aggiorna(a->DAT.VisCatgRicOk, CheckBox_RicCat->isChecked());
  aggiorna(a->DAT.VisColrRicOk, CheckBox_VisColr->isChecked());
  aggiorna(a->DAT.VisArtcCompOk, CheckBox_VisArtCmp->isChecked());
  aggiorna(a->DAT.TpRicAttivo, RadioGroup1_Attv->ItemIndex());
  if (salva) SaveDatiArch(a);
  StoriaCambiata = false;
  a->DAT.RicSoloLettNumAttOk = CheckBox_RicA1->isChecked();
  // The photo option was read above and must be, since this untick would otherwise store false;
  // PreparaMostra ticks it again from the archive.
  CheckBox_VisFoto->setChecked(false);
  SalvaGeometriaForm(*this);
  // PElemtr may still name an element from an unconfirmed step, and a cancelled search must not
  // hand it to the caller.
  if (!SceltaConfermata) a->PElemtr = nullptr;
}

// --- Entry routines.

namespace {

// The common opening of the entry routines: the archive bound, the state cleared. False when
// the archive is missing or its registry cannot be made current.
bool ApriRicerca(TFormRicer& f, RecArchivio* archivio, bool fotoOk) {
  if (!archivio) return false;
  // Cleared before the archive is checked, so that a failed opening cannot be read as the choice
  // of the previous search.
  SceltaConfermata = false;
  RicercaConRisultati = false;
  f.NuovoRichiesto = false;
  f.SceltaAutomatica = false;
  f.FotoConsentite = fotoOk;
  if (!ControllaArchivioEsiste(archivio->TipoArc7)) return false;
  f.Archivio = archivio;
  archivio->PElemtr = nullptr;
  // The archive is bound first because this tick can fire the handler that writes the headers from
  // Archivio.
  f.VisualizzaNCampo1->setChecked(RicercaNumeroCampoOk);
  f.CheckBox4->setChecked(RicercaSelezionaUnicoOk);
  return true;
}

// The showing: the window's look, its saved place and the options of the archive.
void PreparaMostra(TFormRicer& f) {
  RecArchivio* a = f.Archivio;
  RipristinaGeometriaForm(f, QStringLiteral("FormRicer"));
  f.CheckBox_VisFoto->setChecked(a->DAT.VisFotoRicOk && a->DAT.GestFotoOk);
  // Called explicitly: setChecked emits nothing when the tick stays the same, yet photo management
  // can differ from the archive shown before.
  f.AggiornaPannelloFoto();
  f.CheckBox_VisColr->setChecked(a->DAT.VisColrRicOk);
  f.Button_RicRapida->setVisible(a->DAT.GestRicercaRapidaOk);
  f.CheckBox_RicA1->setChecked(a->DAT.RicSoloLettNumAttOk);
  f.Label_Tempo->clear();
  f.CheckBox_Avvia->setChecked(false);
  f.ComboBox_Azione->setCurrentIndex(0);
  // The button appears only if a default parameter file exists for this archive type, so that it
  // has something to load.
  f.Button_DefConf->setVisible(platform::EsisteFile(NomeFileRicercaDefault(a->TipoArc7)));
  f.BitBtn6->setVisible(a->DAT.GestFotoOk);
  f.Button_trovE->setEnabled(true);
  f.Button_succE->setEnabled(false);
  ApplicaColoriFinestra(f, nullptr);
}

// The texts of the window that name the archive's elements.
void ImpostaTesti(TFormRicer& f, const QString& titolo, const QString& elemento, bool nuovoOk) {
  QString caption;
  PrefissoCaption(titolo, caption);
  f.setWindowTitle(caption);
  f.Label8->setText(QStringLiteral("Seleziona ") + titolo);
  f.GroupBox2->setTitle(QLatin1Char(' ') + titolo + QLatin1Char(' '));
  f.CheckBox1->setText(QStringLiteral("Seleziona un solo ") + elemento);
  f.Selezionaunosolo1->setText(f.CheckBox1->text());
  f.SpeedButton3->setVisible(nuovoOk);
  f.SpeedButton3->setToolTip(QStringLiteral("Inserisci un nuovo ") + elemento);
  RecArchivio* a = f.Archivio;
  if (a->TipoArc7 == AArticoli78)
    f.DrawGrid1->setToolTip(QStringLiteral("Doppio clic per selezionare l'") + elemento);
  else if (a->TipoArc7 == APersonale78)
    f.DrawGrid1->setToolTip(QStringLiteral("Doppio clic per selezionare l'elemento"));
  else
    f.DrawGrid1->setToolTip(QStringLiteral("Doppio clic per selezionare il ") + elemento);
  f.RadioGroup_gia->setVisible(a->DAT.TipoArchArticoliOk || a->TipoArc7 == AArticoli78);
  // The stock choice starts at "qualsiasi" in each search and is not remembered here;
  // SelezionaElementoCodice sets it again afterwards when it needs to.
  f.RadioGroup_gia->ImpostaItemIndex(0);
  const bool composti = a->TipoArc7 == AArticoli78 && ProduzioneAttiva();
  f.CheckBox_VisArtCmp->setVisible(composti);
  // Where the box is hidden it is also unticked, because FiltraAttiviGiacenza passes its tick on
  // without looking at its visibility.
  f.CheckBox_VisArtCmp->setChecked(composti && a->DAT.VisArtcCompOk);
}

// The quick-search and group controls of the archive.
void ImpostaPulsantiRicerca(TFormRicer& f) {
  RecArchivio* a = f.Archivio;
  // The field alone is not enough: without a group to choose from, the button would open an empty
  // choice.
  const bool gruppi = a->DAT.iNcCatRic > 0 && EsistonoGruppiRicerca(a->NUMARCH);
  f.Button_RicGruppi->setVisible(gruppi);
  f.Button_RicRapida->setVisible(a->DAT.GestRicercaRapidaOk);
  // One box and one stored option serve both searches; groups take precedence, and the caption
  // tells the user which one will open first.
  f.CheckBox_RicCat->setVisible(gruppi || a->DAT.GestRicercaRapidaOk);
  f.CheckBox_RicCat->setText(gruppi ? QStringLiteral("Attiva Ricerca per Gruppi")
                                    : QStringLiteral("Attiva Ricerca Rapida"));
  f.CheckBox_RicCat->setToolTip(gruppi
                                    ? QStringLiteral("Indica se aprire prima la ricerca per gruppi")
                                    : QStringLiteral("Indica se aprire prima la Ricerca Rapida"));
  f.CheckBox_RicCat->setChecked(a->DAT.VisCatgRicOk);
  // Stays false while the window is in use and ChiusuraComune sets it back to true, so a path that
  // leaves before that must restore it itself.
  CompletaDataOk = false;
}

// The window shown unless a choice is already made (by the quick search or by itself).
void MostraEChiudi(TFormRicer& f) {
  // FinestraAperta is true only around the modal call, which returns when the window closes; the
  // handler of CheckBox3 relies on it.
  f.FinestraAperta = true;
  if (!SceltaConfermata) platform::MostraModale(f);
  f.FinestraAperta = false;
}

void ChiusuraComune(TFormRicer& f, bool soloUno) {
  RecArchivio* a = f.Archivio;
  ColonnaRicordata[IndiceArchivio(a->TipoArc7)] = f.Riga1.campo->currentIndex();
  // When the caller forced a single choice the tick is not the user's, so it must not replace the
  // remembered preference.
  if (!soloUno) RicercaUnFornitoreOk = f.CheckBox1->isChecked();
  RicercaTornaInizioOk = f.CheckBox2->isChecked();
  RicercaSelezionaUnicoOk = f.CheckBox4->isChecked();
  RicercaOttimizzaColonneOk = f.CheckBox_Otmz->isChecked();
  RicercaNumeroCampoOk = f.VisualizzaNCampo1->isChecked();
  f.SalvaLarghezzeColonne();
  CompletaDataOk = true;
  f.ChiudiRicerca();
  // Inserts after the window has closed and its settings are stored. A new element becomes the
  // sole selection and counts as confirmed, so the entry routine returns it like a found one.
  if (f.NuovoRichiesto) {
    // Insertion is recognised by a changed last element. If the user cancels, the same pointer
    // comes back and no choice is made; in an empty archive null turns into the new element.
    const ELEM* ultimo = UltimoElemento(a->PE);
    const bool successione = SchedaInsSuccessioneOk;
    // Switched off for this call because one element is wanted here, then put back to the user's
    // setting.
    SchedaInsSuccessioneOk = false;
    InserisciAnagrafica(a, false, false, nullptr, false, false);
    SchedaInsSuccessioneOk = successione;
    ELEM* nuovo = UltimoElemento(a->PE);
    if (nuovo && nuovo != ultimo) {
      ImpostaSelezioneTutti(a->PE, false);
      nuovo->ValidoSel = true;
      a->PElemtr = nuovo;
      SceltaConfermata = true;
    }
  }
}

// A confirmation alone is not enough: confirming when no element carries ValidoSel still returns
// false.
bool Risultato() {
  return SceltaConfermata && FormRicer && FormRicer->Archivio &&
         ContaSelezionati(FormRicer->Archivio->PE) > 0;
}

}  // namespace

// The general search. With numeroCampo 0 it resumes the column used last; with a valid field it
// starts with that field, text and condition. tuttiOk allows the multiple choice, and quick and
// group searches can settle the matter before the window appears.
bool InizializzaRicerca(RecArchivio* archivio, const QString& titolo, const QString& testo,
                        bool soloUno, bool tuttiOk, bool nuovoOk, bool fotoOk, bool distintaOk,
                        bool rapidaOk, bool bloccaOk, int numeroCampo, int indiceCondizione) {
  TFormRicer& f = FinestraRicerca();
  if (!ApriRicerca(f, archivio, fotoOk)) return false;
  f.PreparaRicerca(true, tuttiOk);
  ImpostaTesti(f, titolo, NomeElementoArchivio(archivio), nuovoOk);
  f.CheckBox1->setChecked(soloUno || RicercaUnFornitoreOk);
  f.CheckBox2->setChecked(RicercaTornaInizioOk);
  f.CheckBox_Otmz->setChecked(RicercaOttimizzaColonneOk);
  const int posizione = NumCampoAttivo(archivio, numeroCampo);
  const bool conCampo = numeroCampo > 0 && posizione >= 1 && posizione <= archivio->Arita;
  if (!conCampo) {
    // The step through entry 0 makes AggiornaRigheCondizione drop a leftover condition that does
    // not suit all fields; only then is the remembered column chosen.
    f.Riga1.campo->setCurrentIndex(0);
    f.Riga1.campo->setCurrentIndex(std::clamp(ColonnaRicordata[IndiceArchivio(archivio->TipoArc7)],
                                              0, f.Riga1.campo->count() - 1));
  } else {
    f.Riga1.valore->setEditText(testo);
    f.Riga1.campo->setCurrentIndex(
        archivio->DatiCampi[std::size_t(posizione)].CorrDaNumAAtt12_0Ana1Ric[1]);
    // Set after the field: while the box stands at all fields, a condition other than 1 or 11
    // would be turned back to 1.
    f.Riga1.condizione->setCurrentIndex(std::clamp(indiceCondizione, 0, NumCondizioniRicerca - 1));
  }
  ImpostaPulsantiRicerca(f);
  f.AggiornaRigheCondizione();
  PreparaMostra(f);
  // The quick search opens first only where the archive uses it: without its field and option
  // every element would count as found, and the catalogue of the whole archive would stand
  // before every search (a new document's party search asks for the quick search).
  if (archivio->DAT.GestRicercaRapidaOk &&
      (rapidaOk || (f.CheckBox_RicCat->isChecked() && f.Button_RicGruppi->isHidden() &&
                    !f.Button_RicRapida->isHidden()))) {
    // A quick search that chose nothing leaves the list the window opened with, unmarked,
    // so that its rows and its counts agree.
    if (!f.RicercaRapida(false)) f.PreparaRicerca(true, tuttiOk);
  }
  if (!SceltaConfermata) {
    // applica is false, so this opening search adds nothing to the history.
    if (conCampo) f.AvviaRicerca(true, false, false, false);
    f.DrawGrid1->setFocus();
    // For a single choice the archive's own option for documents decides; otherwise the user's
    // tick does. The two cases exclude each other through soloUno.
    if (!f.Button_RicGruppi->isHidden() && ((soloUno && archivio->DAT.RicGruppiNeiDocOk) ||
                                            (f.CheckBox_RicCat->isChecked() && !soloUno))) {
      if (!f.RicercaPerGruppi()) {
        // This exit skips ChiusuraComune, so the flag cleared by ImpostaPulsantiRicerca is set
        // back here.
        CompletaDataOk = true;
        return false;
      }
    }
  }
  // The filter runs unasked on fewer than 300 elements; on a larger archive it is left to the
  // button, which asks for confirmation from 6000 on.
  if (distintaOk && !f.Button_disb->isHidden() && f.TotaleElementi < 300) {
    FiltraDistintaBase(archivio);
    f.RiempiGriglia(false);
  }
  f.CheckBox_Blocca->setVisible(bloccaOk);
  if (!SceltaConfermata && bloccaOk) RipristinaBlocca(IndiceArchivio(archivio->TipoArc7) + 1);
  if (!SceltaConfermata && RicercaInSuccessioneOk && f.BitBtn_Prec->isEnabled())
    MostraRicercaPrecedente();
  MostraEChiudi(f);
  // The number must be the one given to RipristinaBlocca above, or the stored state would go to
  // another archive's place.
  if (bloccaOk) MemorizzaBlocca(IndiceArchivio(archivio->TipoArc7) + 1);
  ChiusuraComune(f, soloUno);
  return Risultato();
}

// The ordinary search: no given field or text, so the last column is resumed, and the lock box is
// offered.
bool RicercaElementi(RecArchivio* archivio, const QString& titolo, bool soloUno, bool tuttiOk,
                     bool nuovoOk, bool fotoOk, bool distintaOk, bool rapidaOk) {
  return InizializzaRicerca(archivio, titolo, QString(), soloUno, tuttiOk, nuovoOk, fotoOk,
                            distintaOk, rapidaOk, true, 0, 0);
}

// Looks up a typed text in field 1 or, without codiceOk, field 3, and opens the window only if
// something matches. The caller reads RicercaConRisultati to tell a text without matches from a
// cancelled choice.
bool SelezionaElementoCodice(RecArchivio* archivio, const QString& testo, bool codiceOk,
                             bool giacenzaOk) {
  TFormRicer& f = FinestraRicerca();
  if (!ApriRicerca(f, archivio, false)) return false;
  f.PreparaRicerca(false, true);
  ImpostaAttivi(f);
  ImpostaSelezioneTutti(archivio->PE, false);
  const int posizione = NumCampoAttivo(archivio, codiceOk ? 1 : 3);
  ImpostaTesti(f, NomeElementiArticoli(), NomeElementiArticoli(), true);
  if (giacenzaOk && RigheSoloQtaPositivaOk) f.RadioGroup_gia->ImpostaItemIndex(1);
  const int attivi = f.RadioGroup1_Attv->ItemIndex();
  // The active filter is lifted for this search alone, so a typed code is found even on an
  // inactive element; the user's setting is restored before the window opens.
  f.RadioGroup1_Attv->ImpostaItemIndex(2);
  f.Riga1.valore->setEditText(testo);
  f.CheckBox1->setChecked(true);
  f.Riga1.campo->setCurrentIndex(
      posizione >= 1 ? archivio->DatiCampi[std::size_t(posizione)].CorrDaNumAAtt12_0Ana1Ric[1] : 0);
  f.Riga1.condizione->setCurrentIndex(1);
  ImpostaPulsantiRicerca(f);
  PreparaMostra(f);
  f.AvviaRicerca(true, false, false, false);
  f.RadioGroup1_Attv->ImpostaItemIndex(attivi);
  // With no match the window is not shown, and the stock preference is left as it was, as the user
  // had no occasion to change it.
  if (ContaVisibili(archivio->PE) > 0) {
    RicercaConRisultati = true;
    f.CheckBox_Blocca->hide();
    MostraEChiudi(f);
    if (giacenzaOk) RigheSoloQtaPositivaOk = f.RadioGroup_gia->ItemIndex() == 1;
  }
  // Runs even when the window did not open, because it also restores CompletaDataOk and stores the
  // settings.
  ChiusuraComune(f, true);
  // The window is shared, and the text of this lookup must not appear as the value of the next
  // search.
  f.Riga1.valore->setEditText(QString());
  return Risultato();
}

bool ScegliElementoArchivio(int numeroCampo, RecArchivio* archivio, const QString& testo,
                            QString& risultato, bool nuovoOk) {
  // The caller gets its own text back on failure or cancellation, and the chosen element's field
  // only on success.
  risultato = testo;
  TFormRicer& f = FinestraRicerca();
  if (!ApriRicerca(f, archivio, false)) return false;
  f.PreparaRicerca(false, true);
  ImpostaAttivi(f);
  ImpostaSelezioneTutti(archivio->PE, false);
  ImpostaTesti(f, NomeElementoArchivio(archivio), NomeElementoArchivio(archivio), nuovoOk);
  const int posizione = NumCampoAttivo(archivio, numeroCampo);
  f.Riga1.valore->setEditText(testo);
  f.CheckBox1->setChecked(true);
  f.Riga1.campo->setCurrentIndex(
      posizione >= 1 && posizione <= archivio->Arita
          ? archivio->DatiCampi[std::size_t(posizione)].CorrDaNumAAtt12_0Ana1Ric[1]
          : 0);
  f.Riga1.condizione->setCurrentIndex(1);
  ImpostaPulsantiRicerca(f);
  PreparaMostra(f);
  // An empty text on more than 1000 elements would list them all, so the table shows the starting
  // elements set by PreparaRicerca instead. At exactly 1000 the search still runs.
  if (!testo.isEmpty() || f.TotaleElementi <= 1000)
    f.AvviaRicerca(true, false, false, false);
  else
    f.RiempiGriglia(true);
  f.CheckBox_Blocca->hide();
  MostraEChiudi(f);
  ChiusuraComune(f, true);
  f.Riga1.valore->setEditText(QString());
  // PElemtr is also set when the user inserted a new element, whose field is then returned in the
  // same way.
  if (SceltaConfermata && archivio->PElemtr) {
    risultato = PulisciTesto(LeggiCampoElemento(archivio, archivio->PElemtr, posizione));
    return true;
  }
  return false;
}

// Takes the place of a search by selecting the whole article archive without a window. False means
// nothing was changed and the caller has to run the search; an empty archive gives true with
// PElemtr null.
bool SelezionaArticoliSenzaRicerca() {
  if (RicercaArticoliMagazzinoOk || !ArchivioArticoli) return false;
  ImpostaVisibiliTutti(ArchivioArticoli->PE, true);
  ImpostaSelezioneTutti(ArchivioArticoli->PE, true);
  ArchivioArticoli->PElemtr = ArchivioArticoli->PE;
  return true;
}

}  // namespace qo
