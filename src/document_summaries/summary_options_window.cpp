/*
 * Builds and runs the dialog that chooses which documents a summary covers. ChiediDatiRiepilogo
 * sets the current series, opens the form, calls Chiusura and then takes the result. Inside the
 * form, RiempiControlli puts a DatiFinestraRiepDt into the controls, signals lead to
 * AggiornaVisibilita, and BitBtn1Click passes what LeggiControlli collects to
 * ConcludiSceltaRiepilogo. While aggiornaIntervalloOk_ is false, the year and period handlers
 * ignore values set by code. Global settings supply starting values and are updated by Chiusura,
 * some of them even after a cancel.
 */
#include "document_summaries/summary_options_window.h"

#include "document_summaries/summary_marks.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/scroll_area.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::GruppoRadio;
using platform::LayoutColonna;
using platform::LayoutRiga;

namespace {

// The range from 0 to massimo also holds for values set from code, which the spin box brings back
// to the nearest limit.
QSpinBox* CasellaNumero(QWidget* genitore, const char* nome, int massimo) {
  auto* casella = CreaControllo<QSpinBox>(genitore, nome);
  casella->setRange(0, massimo);
  return casella;
}

// The order carries the meaning: index 0 is no filter, 1 the first state and 2 its opposite.
// AggiornaVisibilita and Button_OkTuttiClick rely on 0 for "no filter".
QStringList VociSiNo(const char* primo, const char* secondo, const char* terzo) {
  return {QString::fromUtf8(primo), QString::fromUtf8(secondo), QString::fromUtf8(terzo)};
}

}  // namespace

// Works in a fixed order: create the controls, connect them, fill them, then load the "Blocca"
// file over the initial values. AggiornaVisibilita touches controls from all parts of the dialog,
// so nothing connected to it may change before they all exist. The copy in dati_ keeps the values
// that have no control of their own, such as the type and the mode.
TFormRiepDt::TFormRiepDt(const DatiFinestraRiepDt& dati, QWidget* genitore)
    : QDialog(genitore), anno_(dati.Anno), dati_(dati) {
  setObjectName(QStringLiteral("FormRiepDt"));
  const QString titolo = TitoloRiepilogo(dati.Modo, dati.Tipo, false);
  setWindowTitle(titolo.isEmpty() ? QStringLiteral("Dati  Riepilogo") : PrefissoFinestre + titolo);
  const bool vendita = DocDiVendita(dati.Tipo);

  auto* periodo =
      CreaControllo<QGroupBox>(this, "GroupBox_Per", QStringLiteral(" Seleziona periodo "));
  RadioButton_tutti =
      CreaControllo<QRadioButton>(periodo, "RadioButton_tutti", QStringLiteral("tutti"));
  // Label1, Label2, Label3, Label5 and Label6 are not members: AggiornaVisibilita looks them up by
  // object name, so renaming one here would quietly stop it from following its fields.
  auto* Label3 = CreaControllo<QLabel>(periodo, "Label3", QStringLiteral("Anno di riferimento"));
  SpinEdit3_Anno = CasellaNumero(periodo, "SpinEdit3_Anno", 2400);
  RadioButton1 = CreaControllo<QRadioButton>(periodo, "RadioButton1", QStringLiteral("da N."));
  // The highest value doubles as "no limit": an upper number equal to it means the whole
  // numbering, and no quick range is offered for it.
  SpinEdit1 = CasellaNumero(periodo, "SpinEdit1", NessunLimiteRiepilogo);
  auto* Label1 = CreaControllo<QLabel>(periodo, "Label1", QStringLiteral("a N."));
  SpinEdit2 = CasellaNumero(periodo, "SpinEdit2", NessunLimiteRiepilogo);
  Button_ins1 = CreaControllo<QPushButton>(periodo, "Button_ins1", QStringLiteral("1"));
  Button_ins1->setToolTip(QStringLiteral("Imposta 1 come primo numero"));
  Button_ins1->setMaximumWidth(30);
  static const char* const nomiRapidi[6] = {"Label_1",   "Label_10",  "Label_30",
                                            "Label_100", "Label_300", "Label_1000"};
  for (int i = 0; i < 6; ++i) {
    EtichetteRapide[i] = CreaControllo<QPushButton>(periodo, nomiRapidi[i], QStringLiteral(" 1 "));
    EtichetteRapide[i]->setFlat(true);
    EtichetteRapide[i]->setMaximumWidth(48);
    // The property carries the number of documents of the quick range. The first button keeps 1;
    // AggiornaVisibilita rewrites the other five as the upper number changes.
    EtichetteRapide[i]->setProperty("Tag", 1);
  }
  EtichetteRapide[0]->setToolTip(
      QStringLiteral("Imposta come intervallo solo l\u2019ultimo documento"));
  RadioButton2 = CreaControllo<QRadioButton>(periodo, "RadioButton2", QStringLiteral("da data"));
  DateTimePicker1 = platform::CreaCampoData(periodo, "DateTimePicker1");
  auto* Label2 = CreaControllo<QLabel>(periodo, "Label2", QStringLiteral("a data"));
  DateTimePicker2 = platform::CreaCampoData(periodo, "DateTimePicker2");
  ComboBox_Per = CreaControllo<QComboBox>(periodo, "ComboBox_Per");
  ComboBox_Per->addItems(VociPeriodo());
  const auto etichettaData = [periodo](const char* nome, const QString& testo) {
    auto* b = CreaControllo<QPushButton>(periodo, nome, testo);
    b->setFlat(true);
    return b;
  };
  Label7_meno = etichettaData("Label7_meno", QStringLiteral(" -1"));
  Label7_meno->setToolTip(QStringLiteral("Diminuisce di un mese le date"));
  // The day is padded to two digits, so the fifth shows as " 05 ".
  Label7_gg =
      etichettaData("Label7_gg", QStringLiteral(" %1 ").arg(GiornoLavoro, 2, 10, QChar(u'0')));
  Label7_mm = etichettaData("Label7_mm", NomeMese(MeseLavoro));
  Label7_aa = etichettaData("Label7_aa", QString::number(AnnoLavoro));
  Label7_piu = etichettaData("Label7_piu", QStringLiteral("+1"));
  Label7_piu->setToolTip(QStringLiteral("Aumenta di un mese le date"));
  platform::LayoutFinestra(
      periodo,
      {LayoutRiga({RadioButton_tutti, Elastico{}, Label3, SpinEdit3_Anno}),
       LayoutRiga({RadioButton1, SpinEdit1, Label1, SpinEdit2, Button_ins1, Elastico{}}),
       LayoutRiga({EtichetteRapide[0], EtichetteRapide[1], EtichetteRapide[2], EtichetteRapide[3],
                   EtichetteRapide[4], EtichetteRapide[5], Elastico{}}),
       LayoutRiga({RadioButton2, DateTimePicker1, Label2, DateTimePicker2, Elastico{}}),
       LayoutRiga(
           {ComboBox_Per, Label7_meno, Label7_gg, Label7_mm, Label7_aa, Label7_piu, Elastico{}})});

  QStringList serie;
  // Series count from 0 in the program and from 1 on screen: a nameless series at index 2 appears
  // as "Bollettario 3".
  for (int i = 0; i < NumeroBollettari(dati.Tipo); ++i) {
    const QString nome = NomeBollettario(dati.Tipo, i).trimmed();
    serie << (nome.isEmpty() ? QStringLiteral("Bollettario %1").arg(i + 1) : nome);
  }
  // A type without series still gets one entry, so the radio group and the list below are not
  // empty.
  if (serie.isEmpty()) serie << QStringLiteral("Bollettario 1");
  RadioGroup3 = new GruppoRadio(this, "RadioGroup3", QStringLiteral(" del Bollettario "), serie);
  CheckBox_PiuBol =
      CreaControllo<QCheckBox>(this, "CheckBox_PiuBol", QStringLiteral("Utilizza più bollettari"));
  GroupBox_Da = CreaControllo<QGroupBox>(this, "GroupBox_Da", QStringLiteral(" dai Bollettari "));
  CheckListBox_Boll = CreaControllo<QListWidget>(GroupBox_Da, "CheckListBox_Boll");
  // Filled from the same list as RadioGroup3, so position i stands for the same series in both;
  // the code that mirrors one in the other depends on it.
  for (const QString& s : serie) {
    auto* voce = new QListWidgetItem(s, CheckListBox_Boll);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    voce->setCheckState(Qt::Unchecked);
  }
  CheckListBox_Boll->setMaximumHeight(110);
  Button_AttDis =
      CreaControllo<QPushButton>(GroupBox_Da, "Button_AttDis", QStringLiteral("Attiva tutti"));
  Button_AttDis->setToolTip(QStringLiteral("Consente di attivare tutti i bollettari"));
  platform::LayoutFinestra(GroupBox_Da,
                           {CheckListBox_Boll, LayoutRiga({Button_AttDis, Elastico{}})});

  RadioGroup1_St = new GruppoRadio(this, "RadioGroup1_St", QStringLiteral(" Stato "),
                                   VociSiNo("qualsiasi", "presente", "assente"));
  RadioGroup2 = new GruppoRadio(this, "RadioGroup2", CaptionStatoRiepilogo(dati.Tipo, 1),
                                VociSiNo("tutti", "Si", "No"));
  RadioGroup4 = new GruppoRadio(this, "RadioGroup4", CaptionStatoRiepilogo(dati.Tipo, 2),
                                VociSiNo("tutti", "Si", "No"));
  if (dati.Tipo == 2) RadioGroup4->setTitle(QStringLiteral(" Accettati "));
  if (dati.Tipo == 3) RadioGroup2->setTitle(QStringLiteral(" Ultimati "));
  CheckBox_Mod =
      CreaControllo<QCheckBox>(this, "CheckBox_Mod", QStringLiteral("Consenti Modifica"));
  Button_def = CreaControllo<QPushButton>(this, "Button_def", QStringLiteral("Salva in default"));
  Button_def->setToolTip(
      vendita ? QStringLiteral("Salva le impostazioni e li ripropone per i prossimi incassi")
              : QStringLiteral("Salva le impostazioni e li ripropone per i prossimi pagamenti"));

  GroupBox1 =
      CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral("Seleziona i documenti ... "));
  CheckBox1_su1 =
      CreaControllo<QCheckBox>(GroupBox1, "CheckBox1_su1", QStringLiteral("che contengono"));
  ComboBox_Tp_su1 = CreaControllo<QComboBox>(GroupBox1, "ComboBox_Tp_su1");
  ComboBox_Val_su1 = CreaControllo<QComboBox>(GroupBox1, "ComboBox_Val_su1");
  Button_Tab_su1 = CreaControllo<QPushButton>(GroupBox1, "Button_Tab_su1", QStringLiteral("T"));
  CheckBox_Ug1 = CreaControllo<QCheckBox>(GroupBox1, "CheckBox_Ug1", QStringLiteral("="));
  CheckBox_Non1 = CreaControllo<QCheckBox>(GroupBox1, "CheckBox_Non1", QStringLiteral("non"));
  CheckBox1_su2 =
      CreaControllo<QCheckBox>(GroupBox1, "CheckBox1_su2", QStringLiteral("e contengono"));
  ComboBox_Tp_su2 = CreaControllo<QComboBox>(GroupBox1, "ComboBox_Tp_su2");
  ComboBox_Val_su2 = CreaControllo<QComboBox>(GroupBox1, "ComboBox_Val_su2");
  Button_Tab_su2 = CreaControllo<QPushButton>(GroupBox1, "Button_Tab_su2", QStringLiteral("T"));
  CheckBox_Ug2 = CreaControllo<QCheckBox>(GroupBox1, "CheckBox_Ug2", QStringLiteral("="));
  CheckBox_Non2 = CreaControllo<QCheckBox>(GroupBox1, "CheckBox_Non2", QStringLiteral("non"));
  // Sized for 18 characters instead of the longest field name, which could otherwise widen the
  // whole dialog.
  for (QComboBox* c : {ComboBox_Tp_su1, ComboBox_Tp_su2}) {
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(18);
  }
  for (QComboBox* c : {ComboBox_Val_su1, ComboBox_Val_su2}) {
    // The user can type a value that is not in the list. NoInsert keeps Qt from adding it on
    // Enter; Chiusura adds it to the history only after a confirmed search.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(200);
    // Enter in a value confirms the dialog.
    c->lineEdit()->installEventFilter(this);
  }
  for (QPushButton* b : {Button_Tab_su1, Button_Tab_su2}) {
    b->setMaximumWidth(30);
    b->setToolTip(QStringLiteral("Tabella dei valori del campo"));
  }
  Button_Ric = CreaControllo<QPushButton>(GroupBox1, "Button_Ric", QStringLiteral("..."));
  Button_Ric->setToolTip(vendita ? QStringLiteral("Ricerca Cliente")
                                 : QStringLiteral("Ricerca Fornitore"));
  CheckBox_CliFor = CreaControllo<QCheckBox>(
      GroupBox1, "CheckBox_CliFor",
      vendita ? QStringLiteral("del Cliente") : QStringLiteral("del Fornitore"));
  Label_CliFor = CreaControllo<QLabel>(GroupBox1, "Label_CliFor");
  platform::LayoutFinestra(GroupBox1,
                           {LayoutRiga({ComboBox_Tp_su1, CheckBox1_su1, CheckBox_Non1, CheckBox_Ug1,
                                        ComboBox_Val_su1, Button_Tab_su1, Button_Ric}),
                            LayoutRiga({ComboBox_Tp_su2, CheckBox1_su2, CheckBox_Non2, CheckBox_Ug2,
                                        ComboBox_Val_su2, Button_Tab_su2, Elastico{}}),
                            LayoutRiga({CheckBox_CliFor, Label_CliFor, Elastico{}})});

  auto* pagine = CreaControllo<QTabWidget>(this, "PageControl1");
  PageControl1 = pagine;
  // This page has to be the first one added: ImpostaPaginaAttiva opens index 0 when the detail
  // page is not wanted.
  auto* altri = new QWidget;
  altri->setObjectName(QStringLiteral("TabSheet_Altri"));
  RadioGroup_St = new GruppoRadio(altri, "RadioGroup_St", QStringLiteral(" Stampati "),
                                  VociSiNo("tutti", "Si", "No"));
  RadioGroup_Pdf = new GruppoRadio(altri, "RadioGroup_Pdf", QStringLiteral(" Creati i pdf "),
                                   VociSiNo("tutti", "Si", "No"));
  RadioGroup_Mail = new GruppoRadio(altri, "RadioGroup_Mail", QStringLiteral(" Inviati per mail "),
                                    VociSiNo("tutti", "Si", "No"));
  RadioGroup_pec = new GruppoRadio(altri, "RadioGroup_pec",
                                   InvioSdiPortaleOk ? QStringLiteral(" Caricati sul portale ")
                                                     : QStringLiteral(" Inviati tramite pec "),
                                   VociSiNo("tutti", "Si", "No"));
  // Six choices instead of three: 0 all, 1 yes, 2 no, 3 "PA", 4 "B2B", 5 "nd". The index goes as
  // it is into FattureElettroniche.
  RadioGroup_FtPa =
      new GruppoRadio(altri, "RadioGroup_FtPa", QStringLiteral("Fatture Elettroniche "),
                      {QStringLiteral("tutte"), QStringLiteral("Si"), QStringLiteral("No"),
                       QStringLiteral("PA"), QStringLiteral("B2B"), QStringLiteral("nd")},
                      3);
  // Types 2 and 6 use the same filter for return delivery notes, so only the title changes.
  RadioGroup_NoteCred =
      new GruppoRadio(altri, "RadioGroup_NoteCred",
                      (dati.Tipo == 2 || dati.Tipo == 6) ? QStringLiteral(" DdT di Reso ")
                                                         : QStringLiteral(" Note di Credito "),
                      VociSiNo("tutti", "Si", "No"));
  CheckBox_Fasi = CreaControllo<QCheckBox>(altri, "CheckBox_Fasi", QStringLiteral("Fase"));
  Edit_Fasia = CreaControllo<QLineEdit>(altri, "Edit_Fasia");
  Button_Fasia = CreaControllo<QPushButton>(altri, "Button_Fasia", QStringLiteral("..."));
  Label_Fasia = CreaControllo<QLabel>(altri, "Label_Fasia");
  Edit_Fasib = CreaControllo<QLineEdit>(altri, "Edit_Fasib");
  Button_Fasib = CreaControllo<QPushButton>(altri, "Button_Fasib", QStringLiteral("..."));
  Label_Fasib = CreaControllo<QLabel>(altri, "Label_Fasib");
  for (QLineEdit* e : {Edit_Fasia, Edit_Fasib}) e->setMaximumWidth(70);
  for (QPushButton* b : {Button_Fasia, Button_Fasib}) b->setMaximumWidth(30);
  RadioGroup_Fasi = new GruppoRadio(altri, "RadioGroup_Fasi",
                                    FasiLavorazione == 3 ? QStringLiteral(" Provvigioni Liquidate ")
                                                         : QStringLiteral(" Fasi concluse "),
                                    VociSiNo("tutte", "Si", "No"));
  CheckBox4 = CreaControllo<QCheckBox>(altri, "CheckBox4", QStringLiteral("Altri ..."));
  RadioButton3 = CreaControllo<QRadioButton>(
      altri, "RadioButton3", vendita ? QStringLiteral("Incassati") : QStringLiteral("Pagati"));
  RadioButton4 = CreaControllo<QRadioButton>(
      altri, "RadioButton4",
      vendita ? QStringLiteral("NON incassati") : QStringLiteral("NON pagati"));
  auto* Label6 = CreaControllo<QLabel>(altri, "Label6", QStringLiteral("nel periodo dal "));
  DateTimePicker3 = platform::CreaCampoData(altri, "DateTimePicker3");
  auto* Label5 = CreaControllo<QLabel>(altri, "Label5", QStringLiteral("al"));
  DateTimePicker4 = platform::CreaCampoData(altri, "DateTimePicker4");
  platform::LayoutFinestra(
      altri, {LayoutRiga({RadioGroup_St, RadioGroup_Pdf, RadioGroup_Mail, RadioGroup_pec}),
              LayoutRiga({RadioGroup_FtPa, RadioGroup_NoteCred, RadioGroup_Fasi, Elastico{}}),
              LayoutRiga({CheckBox_Fasi, Edit_Fasia, Button_Fasia, Label_Fasia, Edit_Fasib,
                          Button_Fasib, Label_Fasib, Elastico{}}),
              LayoutRiga({CheckBox4, RadioButton3, RadioButton4, Label6, DateTimePicker3, Label5,
                          DateTimePicker4, Elastico{}}),
              Elastico{}});
  pagine->addTab(altri, QStringLiteral("Altri Filtri"));
  // The call also sets TabSheet_Dettaglio and the controls of the page, which the visibility rules
  // need.
  pagine->addTab(CreaPaginaFiltriDettaglio(), QStringLiteral("Filtri Dettaglio"));

  CheckBox_IVA = CreaControllo<QCheckBox>(this, "CheckBox_IVA", QStringLiteral("IVA"));
  QWidget* particolari = CreaRiepiloghiParticolari();
  CheckBox_InSucc = CreaControllo<QCheckBox>(this, "CheckBox_InSucc",
                                             QStringLiteral("Più ricerche in successione"));
  CheckBox_Blocca = CreaControllo<QCheckBox>(this, "CheckBox_Blocca", QStringLiteral("Blocca"));
  CheckBox_Blocca->setToolTip(
      QStringLiteral("Ripropone le impostazioni della finestra per questo tipo di documento"));
  JvXPButton5 = CreaControllo<QPushButton>(this, "JvXPButton5", QStringLiteral("Memorizza"));
  JvXPButton5->setToolTip(
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  JvXPButton6 = CreaControllo<QPushButton>(this, "JvXPButton6", QStringLiteral("Carica"));
  JvXPButton6->setToolTip(QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  Button_OkTutti =
      CreaControllo<QPushButton>(this, "Button_OkTutti", QStringLiteral("Ok \"tutti\""));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("?"));
  BitBtn3->setToolTip(QStringLiteral("Aiuto"));
  BitBtn3->setMaximumWidth(30);
  CheckBox_AltriFiltri =
      CreaControllo<QCheckBox>(this, "CheckBox_AltriFiltri", QStringLiteral("Mostra Altri Filtri"));

  // The choices scroll on a small screen; the buttons stay in sight below them.
  auto* scelte = new QWidget(this);
  platform::LayoutFinestra(
      scelte, {LayoutRiga({periodo, LayoutColonna({RadioGroup3, CheckBox_PiuBol, GroupBox_Da})}),
               LayoutRiga({RadioGroup1_St, RadioGroup2, RadioGroup4,
                           LayoutColonna({CheckBox_Mod, Button_def}), particolari, Elastico{}}),
               GroupBox1, LayoutRiga({CheckBox_AltriFiltri, Elastico{}}), pagine});
  platform::LayoutFinestra(
      this, {static_cast<QWidget*>(platform::AreaScorrevole(this, "ScrollBox_Scelte", scelte)),
             LayoutRiga({CheckBox_IVA, CheckBox_InSucc, CheckBox_Blocca, JvXPButton5, JvXPButton6,
                         Elastico{}, Button_OkTutti, BitBtn1, BitBtn2, BitBtn3})});

  // The toggled signal covers clicks and values set by code. A change of choice fires twice, once
  // for the button going off and once for the one coming on, and the refresh after the second sees
  // the final state.
  for (QRadioButton* r : {RadioButton_tutti, RadioButton1, RadioButton2})
    connect(r, &QRadioButton::toggled, this, [this] { AggiornaVisibilita(); });
  // Connected to clicked, not toggled: only a click by the user resets the numbers to the whole
  // range. A tick set by RiempiControlli, CaricaDa or AggiornaVisibilita must leave the numbers
  // alone.
  connect(CheckBox_PiuBol, &QCheckBox::clicked, this, &TFormRiepDt::CheckBox_PiuBolClick);
  connect(Button_AttDis, &QPushButton::clicked, this, &TFormRiepDt::Button_AttDisClick);
  connect(RadioGroup3, &GruppoRadio::Cliccato, this, [this] { RadioGroup3Click(); });
  connect(SpinEdit3_Anno, &QSpinBox::valueChanged, this, &TFormRiepDt::SpinEdit3_AnnoChange);
  connect(CheckBox4, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(CheckBox_IVA, &QCheckBox::toggled, this, &TFormRiepDt::CheckBox2Click);
  // The filter catches double clicks, which take back the choice of these two buttons.
  RadioButton3->installEventFilter(this);
  RadioButton4->installEventFilter(this);
  connect(RadioButton3, &QRadioButton::toggled, this, [this] { AggiornaVisibilita(); });
  connect(RadioButton4, &QRadioButton::toggled, this, [this] { AggiornaVisibilita(); });
  // Both limits matter to the refresh: they decide whether OK is enabled, which quick ranges are
  // offered and whether the "1" button is needed.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { AggiornaVisibilita(); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { AggiornaVisibilita(); });
  connect(Button_ins1, &QPushButton::clicked, this, [this] { SpinEdit1->setValue(1); });
  // The width is read from the property at the click, not when connecting, because it changes with
  // the upper number.
  for (QPushButton* b : EtichetteRapide)
    connect(b, &QPushButton::clicked, this,
            [this, b] { ClicEtichettaRapida(b->property("Tag").toInt()); });
  connect(ComboBox_Per, &QComboBox::currentIndexChanged, this, &TFormRiepDt::ComboBox_PerChange);
  connect(Label7_gg, &QPushButton::clicked, this, [this] { Label7_ggClick(1); });
  connect(Label7_mm, &QPushButton::clicked, this, [this] { Label7_ggClick(2); });
  connect(Label7_aa, &QPushButton::clicked, this, [this] { Label7_ggClick(3); });
  connect(Label7_meno, &QPushButton::clicked, this, [this] { SpostaMese(-1); });
  connect(Label7_piu, &QPushButton::clicked, this, [this] { SpostaMese(1); });
  // Text in the first value ticks its search and moves the first number to 1. The second value
  // only ticks its own box, since it counts only together with the first.
  connect(ComboBox_Val_su1, &QComboBox::editTextChanged, this, [this] { SincronizzaRicerca(); });
  connect(ComboBox_Val_su2, &QComboBox::editTextChanged, this, [this](const QString& testo) {
    CheckBox1_su2->setChecked(!testo.trimmed().isEmpty());
    AggiornaVisibilita();
  });
  for (QCheckBox* c : {CheckBox1_su1, CheckBox1_su2, CheckBox_Ug1, CheckBox_Non1, CheckBox_Ug2,
                       CheckBox_Non2, CheckBox_CliFor, CheckBox_Mod, CheckBox_Fasi})
    connect(c, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(Button_Tab_su1, &QPushButton::clicked, this, [this] { ApriTabellaRicerca(1); });
  connect(Button_Tab_su2, &QPushButton::clicked, this, [this] { ApriTabellaRicerca(2); });
  connect(Button_def, &QPushButton::clicked, this, &TFormRiepDt::Button_defClick);
  connect(Button_Fasia, &QPushButton::clicked, this, &TFormRiepDt::Button_FasiaClick);
  connect(Button_Fasib, &QPushButton::clicked, this, &TFormRiepDt::Button_FasibClick);
  // Leaving the field or pressing Enter brings the code into the range 0 to 65025 and writes the
  // result back. Setting the text does not emit editingFinished again, so this does not loop.
  for (QLineEdit* e : {Edit_Fasia, Edit_Fasib})
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      QString testo;
      FormattaInteroLimitato(e->text(), 0, 65025, testo);
      e->setText(testo);
      AggiornaEtichetteFasi();
    });
  // The choice in these groups decides whether "Ok "tutti"" is shown, so a click on them needs a
  // refresh too.
  for (GruppoRadio* g :
       {RadioGroup1_St, RadioGroup2, RadioGroup4, RadioGroup_St, RadioGroup_Pdf, RadioGroup_Mail,
        RadioGroup_pec, RadioGroup_FtPa, RadioGroup_NoteCred, RadioGroup_Fasi})
    connect(g, &GruppoRadio::Cliccato, this, [this] { AggiornaVisibilita(); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormRiepDt::BitBtn1Click);
  connect(Button_OkTutti, &QPushButton::clicked, this, &TFormRiepDt::Button_OkTuttiClick);
  connect(Button_Ric, &QPushButton::clicked, this, &TFormRiepDt::Button_RicClick);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(JvXPButton5, &QPushButton::clicked, this, &TFormRiepDt::JvXPButton5Click);
  connect(BitBtn3, &QPushButton::clicked, this,
          [this] { ApriHelp(PaginaHelpRiepilogo(dati_.Modo, dati_.Tipo)); });
  connect(CheckBox_AltriFiltri, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  CheckBox_AltriFiltri->setChecked(RiepDettAltriFiltriOk);
  connect(JvXPButton6, &QPushButton::clicked, this, &TFormRiepDt::JvXPButton6Click);

  // The field names must be in the combos before RiempiControlli, which limits the stored field
  // index to the number of entries.
  RiempiCampiRicerca();
  RiempiControlli(dati);
  // "Blocca": the state left by the last run on this type comes back.
  const int tipo = dati.Tipo;
  // RiepDettBloccati holds one mark per type: with "S  S" the types 1 and 4 are locked. The length
  // is tested before the access, since the text can be shorter than the type number.
  CheckBox_Blocca->setChecked(dati.Modo == RiepilogoDocumenti && tipo > 0 &&
                              tipo <= RiepDettBloccati.size() &&
                              RiepDettBloccati[tipo - 1] == u'S');
  CheckBox_Blocca->setVisible(dati.Modo == RiepilogoDocumenti);
  // Comes after RiempiControlli on purpose: the file overrides the initial data, while settings it
  // lacks, and the upper number, keep what was just filled in.
  if (CheckBox_Blocca->isChecked()) CaricaDa(NomeFileDatiRiep(dati_.Tipo));
  ImpostaPaginaAttiva();
  // The dialog is not shown yet, so the test uses the box's own hidden flag; isVisible would be
  // false here.
  if (!GroupBox1->isHidden()) ComboBox_Val_su1->setFocus();
  ScalaFinestraZoom(*this);
  ApplicaColoriFinestra(*this, nullptr);
  // The default range of the year and the type's current series is the one just put in.
  ultimoAnno_ = anno_;
  ultimaSerie_ = BollettarioCorrente(dati_.Tipo);
}

// Rebuilds both field combos when the number of fields differs, as on the first call when they are
// empty. Otherwise it only renames entries, so the user's choice survives a change of series or
// year.
void TFormRiepDt::RiempiCampiRicerca() {
  const int voci = NumeroCampiRicercaRiepilogo(dati_.Tipo);
  if (ComboBox_Tp_su1->count() != voci) {
    for (QComboBox* c : {ComboBox_Tp_su1, ComboBox_Tp_su2}) {
      // Clearing and refilling moves the current index several times; the blocker keeps those
      // steps from sending signals.
      const QSignalBlocker blocco(c);
      c->clear();
      for (int n = 0; n < voci; ++n) c->addItem(NomeCampoFiltroDoc(n));
    }
    return;
  }
  // The names of the type's additional data follow its parameters; the choices stay.
  for (QComboBox* c : {ComboBox_Tp_su1, ComboBox_Tp_su2})
    for (int n = 15; n <= 47 && n < voci; ++n) c->setItemText(n, NomeCampoFiltroDoc(n));
}

// Puts a whole set of data into the controls. With aggiornaIntervalloOk_ off, setting the year
// does not start AggiornaIntervalloNumeri, which would replace the numbers and dates of d. Other
// signals still refresh the visibility on the way, and the calls at the end bring everything to
// the final state. LeggiControlli is the counterpart to keep in step.
void TFormRiepDt::RiempiControlli(const DatiFinestraRiepDt& d) {
  aggiornaIntervalloOk_ = false;
  RadioButton_tutti->setChecked(d.Intervallo == 0);
  RadioButton1->setChecked(d.Intervallo == 1);
  RadioButton2->setChecked(d.Intervallo == 2);
  SpinEdit3_Anno->setValue(d.Anno);
  SpinEdit2->setValue(d.ANumero);
  SpinEdit1->setValue(d.DaNumero);
  DateTimePicker1->setDate(d.DaData);
  DateTimePicker2->setDate(d.AData);
  RadioGroup3->ImpostaItemIndex(d.Bollettario);
  CheckBox_PiuBol->setChecked(d.PiuBollettari);
  // One letter per series by position; series beyond the end of the text are unticked.
  for (int i = 0; i < CheckListBox_Boll->count(); ++i)
    CheckListBox_Boll->item(i)->setCheckState(
        i < d.BollettariSpuntati.size() && d.BollettariSpuntati[i] == u'S' ? Qt::Checked
                                                                           : Qt::Unchecked);
  RadioGroup1_St->ImpostaItemIndex(d.Stato);
  RadioGroup2->ImpostaItemIndex(d.Incassati);
  RadioGroup4->ImpostaItemIndex(d.Contabilizzati);
  CheckBox_Mod->setChecked(d.ConsentiModifica);
  // Both value lists offer the same history of past searches, loaded without signals so that
  // filling them does not look like typing.
  for (QComboBox* c : {ComboBox_Val_su1, ComboBox_Val_su2}) {
    const QSignalBlocker blocco(c);
    c->clear();
    RiempiComboDaTesto(*c, StoricoValoriRicerca);
  }
  {
    // With the signals on, the texts would run SincronizzaRicerca, which ticks the searches by
    // their text and can set the first number to 1 over the one from d.
    const QSignalBlocker blocco1(ComboBox_Val_su1);
    const QSignalBlocker blocco2(ComboBox_Val_su2);
    // Taking the selection away first makes the edit text independent of the list, so a value
    // missing from the history shows as well.
    ComboBox_Val_su1->setCurrentIndex(-1);
    ComboBox_Val_su1->setEditText(d.ValoreRicerca1);
    ComboBox_Val_su2->setCurrentIndex(-1);
    ComboBox_Val_su2->setEditText(d.ValoreRicerca2);
  }
  // A field index stored for a type with more fields is held to the last entry of this one.
  ComboBox_Tp_su1->setCurrentIndex(LimitaValore(d.CampoRicerca1, 0, ComboBox_Tp_su1->count() - 1));
  ComboBox_Tp_su2->setCurrentIndex(LimitaValore(d.CampoRicerca2, 0, ComboBox_Tp_su2->count() - 1));
  CheckBox1_su1->setChecked(d.Ricerca1);
  CheckBox_Ug1->setChecked(d.Uguale1);
  CheckBox_Non1->setChecked(d.Non1);
  CheckBox1_su2->setChecked(d.Ricerca2);
  CheckBox_Ug2->setChecked(d.Uguale2);
  CheckBox_Non2->setChecked(d.Non2);
  // The code of the party has no control: only the name is shown. It travels in dati_, from which
  // LeggiControlli starts.
  dati_.CodiceCliFor = d.CodiceCliFor;
  Label_CliFor->setText(d.NomeCliFor);
  // A party tick without a name would have nothing to show, so it is dropped.
  CheckBox_CliFor->setChecked(d.CliFor && !d.NomeCliFor.trimmed().isEmpty());
  RadioGroup_St->ImpostaItemIndex(d.Stampati);
  RadioGroup_Pdf->ImpostaItemIndex(d.Pdf);
  RadioGroup_Mail->ImpostaItemIndex(d.Mail);
  RadioGroup_pec->ImpostaItemIndex(d.Pec);
  RadioGroup_FtPa->ImpostaItemIndex(d.FattureElettroniche);
  RadioGroup_NoteCred->ImpostaItemIndex(d.NoteCredito);
  CheckBox_Fasi->setChecked(d.Fasi);
  Edit_Fasia->setText(d.FaseTipo);
  Edit_Fasib->setText(d.FaseNumero);
  RadioGroup_Fasi->ImpostaItemIndex(d.FasiConcluse);
  CheckBox_IVA->setChecked(d.Iva);
  CheckBox4->setChecked(d.AltriIncassi);
  // Value 1 stands for collected, 2 for not collected and 0 for neither, which leaves both buttons
  // as they were before, off in a new dialog.
  RadioButton3->setChecked(d.FiltroIncasso == 1);
  RadioButton4->setChecked(d.FiltroIncasso == 2);
  DateTimePicker3->setDate(d.IncassoDa);
  DateTimePicker4->setDate(d.IncassoA);
  CheckBox_InSucc->setChecked(d.InSuccessione);
  CheckBox2->setChecked(d.Dettaglio);
  CheckBox3->setChecked(d.PerCategoria);
  CheckBox11->setChecked(d.Margine);
  CheckBox_Conai->setChecked(d.SoloConai);
  // Switching off an exclusive button that is on has no effect in Qt. The last of the three lines
  // covers this: for any value but 1 and 2 it switches "tutti" on, and that releases the others.
  RadioButton_Esenti->setChecked(d.EsenzioneConai == 1);
  RadioButton_NonEs->setChecked(d.EsenzioneConai == 2);
  RadioButton_CoTut->setChecked(d.EsenzioneConai != 1 && d.EsenzioneConai != 2);
  ImpostaFiltriDettaglio(d.FiltriDett);
  {
    // The period combo returns to its first entry without touching the dates just set.
    const QSignalBlocker blocco(ComboBox_Per);
    ComboBox_Per->setCurrentIndex(0);
  }
  aggiornaIntervalloOk_ = true;
  AggiornaEtichetteFasi();
  AggiornaVisibilita();
}

// Collects the controls into a copy of dati_, so the type, the mode and the party code pass
// through unchanged. Most ticks count only if they are not hidden, since the visibility rules hide
// choices without clearing them. The tests use isHidden because Chiusura calls this after the
// dialog has closed, when isVisible is false for all controls.
DatiFinestraRiepDt TFormRiepDt::LeggiControlli() const {
  DatiFinestraRiepDt d = dati_;
  // Numbers give 1, dates 2, and anything else 0, the whole period.
  d.Intervallo = RadioButton1->isChecked() ? 1 : RadioButton2->isChecked() ? 2 : 0;
  d.Anno = SpinEdit3_Anno->value();
  d.DaNumero = SpinEdit1->value();
  d.ANumero = SpinEdit2->value();
  d.DaData = DateTimePicker1->date();
  d.AData = DateTimePicker2->date();
  // A radio group without a choice returns -1; here and in the groups below that becomes 0, the
  // first entry.
  d.Bollettario = std::max(RadioGroup3->ItemIndex(), 0);
  d.PiuBollettari = CheckBox_PiuBol->isChecked() && !CheckBox_PiuBol->isHidden();
  d.BollettariSpuntati.clear();
  for (int i = 0; i < CheckListBox_Boll->count(); ++i)
    d.BollettariSpuntati += CheckListBox_Boll->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  d.Stato = std::max(RadioGroup1_St->ItemIndex(), 0);
  d.Incassati = std::max(RadioGroup2->ItemIndex(), 0);
  d.Contabilizzati = std::max(RadioGroup4->ItemIndex(), 0);
  d.ConsentiModifica = CheckBox_Mod->isChecked();
  // Hiding GroupBox1 does not set the hidden flag of the controls inside it, so the box has to be
  // tested separately for its ticks.
  const bool ricerche = !GroupBox1->isHidden();
  d.Ricerca1 = ricerche && CheckBox1_su1->isChecked() && !CheckBox1_su1->isHidden();
  d.CampoRicerca1 = ComboBox_Tp_su1->isHidden() ? 0 : std::max(ComboBox_Tp_su1->currentIndex(), 0);
  d.ValoreRicerca1 = ComboBox_Val_su1->currentText();
  d.Uguale1 = CheckBox_Ug1->isChecked() && !CheckBox_Ug1->isHidden();
  d.Non1 = CheckBox_Non1->isChecked() && !CheckBox_Non1->isHidden();
  // The second search narrows the first and is dropped without it, even if its own box is still
  // ticked.
  d.Ricerca2 = d.Ricerca1 && CheckBox1_su2->isChecked() && !CheckBox1_su2->isHidden();
  d.CampoRicerca2 = ComboBox_Tp_su2->isHidden() ? 0 : std::max(ComboBox_Tp_su2->currentIndex(), 0);
  d.ValoreRicerca2 = ComboBox_Val_su2->currentText();
  d.Uguale2 = CheckBox_Ug2->isChecked() && !CheckBox_Ug2->isHidden();
  d.Non2 = CheckBox_Non2->isChecked() && !CheckBox_Non2->isHidden();
  d.CliFor = ricerche && CheckBox_CliFor->isChecked() && !CheckBox_CliFor->isHidden();
  d.NomeCliFor = Label_CliFor->text();
  d.Stampati = std::max(RadioGroup_St->ItemIndex(), 0);
  d.Pdf = std::max(RadioGroup_Pdf->ItemIndex(), 0);
  d.Mail = std::max(RadioGroup_Mail->ItemIndex(), 0);
  d.Pec = std::max(RadioGroup_pec->ItemIndex(), 0);
  d.FattureElettroniche = std::max(RadioGroup_FtPa->ItemIndex(), 0);
  d.NoteCredito = std::max(RadioGroup_NoteCred->ItemIndex(), 0);
  d.Fasi = CheckBox_Fasi->isChecked() && !CheckBox_Fasi->isHidden();
  d.FaseTipo = Edit_Fasia->text();
  d.FaseNumero = Edit_Fasib->text();
  d.FasiConcluse = std::max(RadioGroup_Fasi->ItemIndex(), 0);
  d.Iva = CheckBox_IVA->isChecked();
  // CheckBox4 hides once ticked: the choice shows in the two buttons it brings up.
  d.AltriIncassi = CheckBox4->isChecked() && !RadioButton3->isHidden();
  d.FiltroIncasso = RadioButton3->isChecked() ? 1 : RadioButton4->isChecked() ? 2 : 0;
  d.IncassoDa = DateTimePicker3->date();
  d.IncassoA = DateTimePicker4->date();
  d.InSuccessione = CheckBox_InSucc->isChecked() && !CheckBox_InSucc->isHidden();
  const auto scelta = [](const QCheckBox* c) { return c->isChecked() && !c->isHidden(); };
  d.Dettaglio = scelta(CheckBox2);
  d.PerCategoria = scelta(CheckBox3);
  d.Margine = scelta(CheckBox11);
  d.SoloConai = scelta(CheckBox_Conai);
  // A hidden button does not count: when the exemption choice is not offered the result is 0, as
  // for "tutti".
  d.EsenzioneConai = RadioButton_Esenti->isChecked() && !RadioButton_Esenti->isHidden() ? 1
                     : RadioButton_NonEs->isChecked() && !RadioButton_NonEs->isHidden() ? 2
                                                                                        : 0;
  d.FiltriDett = LeggiControlliDettaglio();
  return d;
}

// In the collections summary the state groups can be changed only after "Consenti Modifica" is
// ticked. In the other modes the tick is hidden and forced on, so the same rule leaves the groups
// enabled.
void TFormRiepDt::AggiornaStatoGruppi() {
  CheckBox_Mod->setVisible(dati_.Modo == RiepilogoIncassi);
  if (CheckBox_Mod->isHidden() && !CheckBox_Mod->isChecked()) {
    // This method is called from AggiornaVisibilita, to which the tick is connected; without the
    // blocker the forced tick would start a second refresh inside the first.
    const QSignalBlocker blocco(CheckBox_Mod);
    CheckBox_Mod->setChecked(true);
  }
  const bool modifica = CheckBox_Mod->isChecked();
  for (GruppoRadio* g : {RadioGroup1_St, RadioGroup2, RadioGroup4, RadioGroup_FtPa, RadioGroup_St,
                         RadioGroup_Mail, RadioGroup_Pdf, RadioGroup_pec})
    g->setEnabled(modifica);
}

// Works out again, from the ticks and the mode, what is shown, enabled and how it is worded, so it
// can be called after any change. The order matters: later steps read the hidden flags that
// earlier ones have set, such as the search box before its rows and the dates before their labels.
// Ticks changed in here must not lead back into it.
void TFormRiepDt::AggiornaVisibilita() {
  const bool numeri = RadioButton1->isChecked();
  const bool date = RadioButton2->isChecked();
  SpinEdit3_Anno->setVisible(!date);
  SpinEdit1->setVisible(numeri);
  SpinEdit2->setVisible(numeri);
  // The button that sets 1 as first number is of no use once the number is 1.
  Button_ins1->setVisible(numeri && SpinEdit1->value() != 1);
  DateTimePicker1->setVisible(date);
  DateTimePicker2->setVisible(date);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox_Per, Label7_gg, Label7_mm, Label7_aa,
                                                    Label7_meno, Label7_piu})
    w->setVisible(date);
  const auto etichetta = [this](const char* nome) {
    return findChild<QLabel*>(QLatin1String(nome));
  };
  if (QLabel* l = etichetta("Label3")) l->setVisible(!date);
  if (QLabel* l = etichetta("Label1")) l->setVisible(numeri);
  if (QLabel* l = etichetta("Label2")) l->setVisible(date);
  // The quick ranges: the last documents of the book, by sizes that follow its last number.
  const int ultimo = SpinEdit2->value();
  // Quick ranges count back from the last number, so they make no sense when the upper limit is
  // the "no limit" value.
  const bool rapidi = numeri && ultimo < NessunLimiteRiepilogo;
  EtichetteRapide[0]->setVisible(rapidi && ultimo > 1);
  // Slot 2 is the second button, at index 1. A range as wide as the whole book is not offered:
  // with a last number of 50, a width of 30 is shown and a width of 100 is not. The width goes
  // into the caption and into the property read at the click.
  for (int slot = 2; slot <= 6; ++slot) {
    QPushButton* b = EtichetteRapide[slot - 1];
    const int ampiezza = AmpiezzaIntervalloRapido(slot, ultimo);
    const QString testo = QStringLiteral(" %1 ").arg(ampiezza);
    b->setText(testo);
    b->setProperty("Tag", ampiezza);
    b->setToolTip(QStringLiteral("Imposta come intervallo gli ultimi") + testo +
                  QStringLiteral("documenti"));
    b->setVisible(rapidi && ampiezza < ultimo);
  }

  // Series: the list of series replaces the radio group while several are used.
  const bool piuSerie = CheckListBox_Boll->count() > 1;
  CheckBox_PiuBol->setVisible(piuSerie);
  if (!piuSerie && CheckBox_PiuBol->isChecked()) CheckBox_PiuBol->setChecked(false);
  GroupBox_Da->setVisible(CheckBox_PiuBol->isChecked());
  RadioGroup3->setVisible(piuSerie && !CheckBox_PiuBol->isChecked());
  // While the radio group is in use the list mirrors it, with only the chosen series ticked.
  // BollettariSpuntati is read from the list and so agrees with the radio group.
  if (!RadioGroup3->isHidden())
    for (int i = 0; i < CheckListBox_Boll->count(); ++i)
      CheckListBox_Boll->item(i)->setCheckState(i == RadioGroup3->ItemIndex() ? Qt::Checked
                                                                              : Qt::Unchecked);
  Button_def->setVisible(dati_.Modo == RiepilogoIncassi);
  AggiornaStatoGruppi();

  // Searches: none in the register, which lists every document of the period, nor in the
  // summary by category.
  GroupBox1->setVisible(dati_.Modo != RiepilogoRegistroIva && !CheckBox3->isChecked());
  const bool ricerche = !GroupBox1->isHidden();
  // The searches build on each other: the first tick brings up its options and the whole second
  // row, and the second tick, counted only under the first, brings up its own two options.
  const bool prima = ricerche && CheckBox1_su1->isChecked();
  CheckBox_Ug1->setVisible(prima);
  CheckBox_Non1->setVisible(prima);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1_su2, ComboBox_Tp_su2,
                                                    ComboBox_Val_su2, Button_Tab_su2})
    w->setVisible(prima);
  const bool seconda = prima && CheckBox1_su2->isChecked();
  CheckBox_Ug2->setVisible(seconda);
  CheckBox_Non2->setVisible(seconda);
  // Makes the caption read as a sentence with the options beside it: "che contengono", "che non
  // contengono", "e sono uguali", "e non sono uguali".
  const auto condizione = [](const QString& inizio, const QCheckBox* non, const QCheckBox* ug) {
    return inizio + (non->isChecked() ? QStringLiteral(" non ") : QStringLiteral(" ")) +
           (ug->isChecked() ? QStringLiteral("sono uguali") : QStringLiteral("contengono"));
  };
  CheckBox1_su1->setText(condizione(QStringLiteral("che"), CheckBox_Non1, CheckBox_Ug1));
  CheckBox1_su2->setText(condizione(QStringLiteral("e"), CheckBox_Non2, CheckBox_Ug2));
  // The party tick appears only once a name is there, whether from the initial data or from
  // Button_RicClick.
  CheckBox_CliFor->setVisible(!Label_CliFor->text().trimmed().isEmpty());

  const bool fatture = dati_.Tipo == 1 || dati_.Tipo == 5;
  RadioGroup_FtPa->setVisible(fatture);
  RadioGroup_NoteCred->setVisible(fatture || dati_.Tipo == 2 || dati_.Tipo == 6);

  // Phases of processing, by the type's phases mode.
  const int fasi = FasiLavorazione;
  CheckBox_Fasi->setVisible((fasi == 1 || fasi == 2) && CheckBox_Mod->isHidden() && ricerche);
  // A hidden tick is cleared, because the phase fields and RadioGroup_Fasi below follow the tick
  // and not its visibility. The blocker keeps the change from starting another refresh.
  if (CheckBox_Fasi->isHidden() && CheckBox_Fasi->isChecked()) {
    const QSignalBlocker blocco(CheckBox_Fasi);
    CheckBox_Fasi->setChecked(false);
  }
  const bool conFase = CheckBox_Fasi->isChecked() && (fasi == 1 || fasi == 2);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Fasia, Label_Fasia, Button_Fasia})
    w->setVisible(conFase);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Fasib, Label_Fasib, Button_Fasib})
    w->setVisible(conFase && fasi == 1);
  RadioGroup_Fasi->setVisible(CheckBox_Fasi->isChecked() || fasi == 3);
  RadioGroup_Fasi->setTitle(fasi == 3 ? QStringLiteral(" Provvigioni Liquidate ")
                                      : QStringLiteral(" Fasi concluse "));

  // "Altri ..." gives way, once ticked, to the choice of collected or not collected.
  const bool altri = fatture && dati_.Modo == RiepilogoDocumenti && !CheckBox2->isChecked() &&
                     !CheckBox3->isChecked();
  CheckBox4->setVisible(altri && !CheckBox4->isChecked());
  RadioButton3->setVisible(altri && CheckBox4->isChecked());
  RadioButton4->setVisible(altri && CheckBox4->isChecked());
  const bool altriVisibili = altri && CheckBox4->isChecked();
  // "Incassati" asks for a period and shows both dates. "NON incassati" needs only a final day, so
  // just the second date stays and its label becomes "prima del".
  DateTimePicker3->setVisible(altriVisibili && RadioButton3->isChecked());
  DateTimePicker4->setVisible(altriVisibili &&
                              (RadioButton3->isChecked() || RadioButton4->isChecked()));
  if (QLabel* l = etichetta("Label6")) l->setVisible(!DateTimePicker3->isHidden());
  if (QLabel* l = etichetta("Label5")) {
    l->setVisible(!DateTimePicker4->isHidden());
    l->setText(RadioButton3->isChecked() ? QStringLiteral("al") : QStringLiteral("prima del"));
  }
  CheckBox_InSucc->setVisible(dati_.Modo == RiepilogoDocumenti);
  // The box of special summaries, the detail page and the tab widget have their own rules in the
  // method called here.
  AggiornaVisibilitaParticolari();
  BitBtn3->setVisible(!PaginaHelpRiepilogo(dati_.Modo, dati_.Tipo).isEmpty());
  // OK only for a range that selects something.
  BitBtn1->setEnabled(!(numeri && SpinEdit2->value() < SpinEdit1->value()));
  // A range with equal limits is accepted, as it selects a single document; only an upper number
  // below the first one disables both buttons.
  Button_OkTutti->setEnabled(BitBtn1->isEnabled());
  // "Ok "tutti"" makes sense only if a shown group is set to something other than its first entry.
  // Groups that are hidden do not count, though the button resets them as well.
  bool filtri = false;
  for (GruppoRadio* g :
       {RadioGroup1_St, RadioGroup2, RadioGroup4, RadioGroup_St, RadioGroup_FtPa, RadioGroup_Fasi,
        RadioGroup_NoteCred, RadioGroup_Pdf, RadioGroup_Mail, RadioGroup_pec})
    filtri = filtri || (!g->isHidden() && g->ItemIndex() > 0);
  Button_OkTutti->setVisible(filtri);
}

// Puts in the default numbers and dates when the year or the current series has changed since the
// last time. Without the comparison a repeated click on the same series would overwrite limits
// typed by the user. A caller that wants the reload in any case sets ultimoAnno_ to -1 first.
void TFormRiepDt::AggiornaIntervalloNumeri() {
  if (!aggiornaIntervalloOk_) return;
  const int serie = BollettarioCorrente(dati_.Tipo);
  if (anno_ == ultimoAnno_ && serie == ultimaSerie_) return;
  ultimoAnno_ = anno_;
  ultimaSerie_ = serie;
  int da = 1, a = 0;
  IntervalloNumeriPredefinito(dati_.Tipo, anno_, serie, dati_.Modo, CheckBox1_su1->isChecked(),
                              CheckBox_PiuBol->isChecked(), da, a);
  // The names of the additional fields can differ from one series to another, so the search fields
  // are refreshed with the range.
  RiempiCampiRicerca();
  // Off while the values are written, so that setting the year does not lead back here.
  aggiornaIntervalloOk_ = false;
  SpinEdit2->setValue(a);
  SpinEdit1->setValue(da);
  SpinEdit3_Anno->setValue(anno_);
  // A year being typed may pass through values such as 20 or 202; for these the dates stay as they
  // are.
  if (anno_ >= 1900 && anno_ <= 2400) {
    // The period runs from the first day of the working month to the end of the year: month 3 and
    // year 2024 give 1 March to 31 December 2024. The dates for collections take the same period.
    DateTimePicker1->setDate(QDate(anno_, LimitaValore(MeseLavoro, 1, 12), 1));
    DateTimePicker2->setDate(QDate(anno_, 12, 31));
    DateTimePicker3->setDate(DateTimePicker1->date());
    DateTimePicker4->setDate(DateTimePicker2->date());
  }
  aggiornaIntervalloOk_ = true;
  AggiornaVisibilita();
}

// The value 0, the lowest of the box, is not taken as a year, and changes made by code are ignored
// through the flag.
void TFormRiepDt::SpinEdit3_AnnoChange() {
  if (!aggiornaIntervalloOk_ || SpinEdit3_Anno->value() <= 0) return;
  anno_ = SpinEdit3_Anno->value();
  AggiornaIntervalloNumeri();
}

// Makes the chosen series the current one of the program before asking for the range, because
// AggiornaIntervalloNumeri reads it from there and not from the radio group.
void TFormRiepDt::RadioGroup3Click() {
  ImpostaBollettario(dati_.Tipo, std::max(RadioGroup3->ItemIndex(), 0));
  AggiornaIntervalloNumeri();
  if (dati_.Modo == RiepilogoDocumenti) {
    // The two state filters go back to their global settings, held to the three choices of the
    // groups; this replaces what the user had picked in them.
    RadioGroup2->ImpostaItemIndex(LimitaValore(FiltroRiepilogo1, 0, 2));
    RadioGroup4->ImpostaItemIndex(LimitaValore(FiltroRiepilogo2, 0, 2));
  }
  AggiornaVisibilita();
}

void TFormRiepDt::CheckBox_PiuBolClick() {
  // Synchronised before the radio group hides: the list starts from its series.
  for (int i = 0; i < CheckListBox_Boll->count(); ++i)
    CheckListBox_Boll->item(i)->setCheckState(i == RadioGroup3->ItemIndex() ? Qt::Checked
                                                                            : Qt::Unchecked);
  // Has to follow the loop above: it hides the radio group or brings it back according to the new
  // tick.
  AggiornaVisibilita();
  if (CheckBox_PiuBol->isChecked()) {
    // The numbers of several series do not follow each other: the whole numbering.
    SpinEdit2->setValue(NessunLimiteRiepilogo);
    SpinEdit1->setValue(1);
    // Runs the same switch as the button beside the list, which turns all the series on or off and
    // sets the button's caption to match.
    Button_AttDisClick();
  } else {
    // Year and series may be the same as before, and then the range would not be reloaded; -1
    // matches no year, so the numbers of the single series come back in place of the whole
    // numbering.
    ultimoAnno_ = -1;
    RadioGroup3Click();
  }
}

// Flips one flag and gives its value to the whole list, then words the button for what the next
// press will do. The flag follows these presses and not the single ticks made by hand. With one
// series, or without the multiple choice, only the caption is refreshed.
void TFormRiepDt::Button_AttDisClick() {
  if (CheckBox_PiuBol->isChecked() && CheckListBox_Boll->count() >= 2) {
    tuttiBollettariAttivi_ = !tuttiBollettariAttivi_;
    for (int i = 0; i < CheckListBox_Boll->count(); ++i)
      CheckListBox_Boll->item(i)->setCheckState(tuttiBollettariAttivi_ ? Qt::Checked
                                                                       : Qt::Unchecked);
  }
  Button_AttDis->setText(tuttiBollettariAttivi_ ? QStringLiteral("Disattiva tutti")
                                                : QStringLiteral("Attiva tutti"));
  Button_AttDis->setToolTip(tuttiBollettariAttivi_
                                ? QStringLiteral("Consente di disattivare tutti i bollettari")
                                : QStringLiteral("Consente di attivare tutti i bollettari"));
}

// Counts back from the upper number, both ends included: with 250 and a width of 30 the range is
// 221 to 250. It does not go below 1, and it confirms the dialog at once.
void TFormRiepDt::ClicEtichettaRapida(int ampiezza) {
  SpinEdit1->setValue(std::max(SpinEdit2->value() - ampiezza + 1, 1));
  BitBtn1Click();
}

// Applies the chosen period to both dates, except while code is filling the controls.
void TFormRiepDt::ComboBox_PerChange() {
  if (!aggiornaIntervalloOk_) return;
  ImpostaPeriodoDaCombo(*DateTimePicker1, *DateTimePicker2, *ComboBox_Per, 0);
}

// The number tells which caption was pressed: 1 for the day, 2 for the month, 3 for the year.
void TFormRiepDt::Label7_ggClick(int tipo) {
  ImpostaPeriodoDate(*DateTimePicker1, *DateTimePicker2, tipo);
}

// Moves each end of the period by itself. AvanzaMese changes day, month and year in place, and the
// date is put together again from the three.
void TFormRiepDt::SpostaMese(int mesi) {
  for (QDateEdit* p : {DateTimePicker1, DateTimePicker2}) {
    int giorno = p->date().day(), mese = p->date().month(), anno = p->date().year();
    AvanzaMese(giorno, mese, anno, mesi);
    p->setDate(QDate(anno, mese, giorno));
  }
}

// Stores the period as the default for later collections or payments, each with its own pair of
// global values. The first value tells the kind: 1 everything, 2 from a number, 3 from a date,
// written in the second as one integer by CodificaData. For 1 the second value is left as it was,
// and in no case is the end of the range stored.
void TFormRiepDt::Button_defClick() {
  if (dati_.Modo != RiepilogoIncassi) return;
  const bool vendita = DocDiVendita(dati_.Tipo);
  int& scelta = vendita ? RiepDettIncassiPeriodo : RiepDettPagamentiPeriodo;
  int& valore = vendita ? RiepDettIncassiValore : RiepDettPagamentiValore;
  if (RadioButton_tutti->isChecked()) {
    scelta = 1;
  } else if (RadioButton1->isChecked()) {
    scelta = 2;
    valore = SpinEdit1->value();
  } else if (RadioButton2->isChecked()) {
    const QDate d = DateTimePicker1->date();
    scelta = 3;
    valore = CodificaData(d.day(), d.month(), d.year());
  }
}

// Shows the descriptions beside the typed phase codes. Both labels are cleared first, so in the
// modes without phase fields, or with a blank code, no old description remains.
void TFormRiepDt::AggiornaEtichetteFasi() {
  const int fasi = FasiLavorazione;
  Label_Fasia->clear();
  Label_Fasib->clear();
  if (fasi != 1 && fasi != 2) return;
  // The descriptions of the codes typed, from their tables loaded without showing them.
  const auto descrizione = [](const QString& tabella, const QString& codice) {
    if (codice.trimmed().isEmpty()) return QString();
    QString scartato;
    // The lookup that follows works on the table loaded last, so this call has to come right
    // before it; the choice it returns is not used.
    ScegliDaTabella(QString(), QString(), tabella, scartato, 0, false, false, false, QString());
    return DescrizioneCodiceTabella(QString(), codice.trimmed(), QString());
  };
  Label_Fasia->setText(descrizione(NomeTabellaFasi(dati_.Tipo, -1), Edit_Fasia->text()));
  // Phases belong to a processing type: the code in the first field selects the table in which the
  // second one is looked up, while -1 above asks for the table of the types.
  if (fasi == 1)
    Label_Fasib->setText(descrizione(
        NomeTabellaFasi(dati_.Tipo, ConvertiIntero(Edit_Fasia->text())), Edit_Fasib->text()));
}

// Picks the processing type from its table, opened on the code already typed. Cancelling, or a
// choice that does not give a number, leaves the field as it is.
void TFormRiepDt::Button_FasiaClick() {
  QString scelta;
  ScegliDaTabella(QStringLiteral("Tipo di lavorazione del documento"),
                  QStringLiteral("Tipo di Lavorazione"), NomeTabellaFasi(dati_.Tipo, -1), scelta, 0,
                  true, true, false, Edit_Fasia->text());
  int valore = 0;
  if (!TabellaConfermata || !ValoreTabellaFasi(scelta, valore)) return;
  // Text set by code does not emit editingFinished, so the descriptions have to be refreshed
  // explicitly.
  Edit_Fasia->setText(InteroTestoVuoto(valore));
  AggiornaEtichetteFasi();
}

// Works like Button_FasiaClick, but opens the table of phases of the processing type in the first
// field, whose description also appears in the title.
void TFormRiepDt::Button_FasibClick() {
  QString scelta;
  ScegliDaTabella(QStringLiteral("Fasi di lavorazione del documento(") + Label_Fasia->text() + u')',
                  QStringLiteral("NumeroFase"),
                  NomeTabellaFasi(dati_.Tipo, ConvertiIntero(Edit_Fasia->text())), scelta, 0, true,
                  true, false, Edit_Fasib->text());
  int valore = 0;
  if (!TabellaConfermata || !ValoreTabellaFasi(scelta, valore)) return;
  Edit_Fasib->setText(InteroTestoVuoto(valore));
  AggiornaEtichetteFasi();
}

// Serves both search rows: 1 is the first, any other number the second. The chooser is given the
// combos themselves and writes the value directly into the row.
void TFormRiepDt::ApriTabellaRicerca(int riga) {
  QComboBox* campo = riga == 1 ? ComboBox_Tp_su1 : ComboBox_Tp_su2;
  QComboBox* valore = riga == 1 ? ComboBox_Val_su1 : ComboBox_Val_su2;
  const QString prima = valore->currentText();
  const int tipo = dati_.Tipo;
  ScegliFiltroRaggruppamento(
      *campo, *valore, DocDiVendita(tipo), NomeDatoAggiuntivo,
      [tipo](int n) { return NomeFileRisposte(tipo, BollettarioCorrente(tipo), n); });
  // Closing the table without a new value must not move the first number or change the ticks.
  if (valore->currentText() != prima) SincronizzaRicerca();
}

// Brings the ticks in line with the contents: a search is on if its value has text, the party if
// it has a name. Ticks set or removed by hand are therefore replaced when this runs.
void TFormRiepDt::SincronizzaRicerca() {
  CheckBox_CliFor->setChecked(!Label_CliFor->text().trimmed().isEmpty());
  CheckBox1_su1->setChecked(!ComboBox_Val_su1->currentText().trimmed().isEmpty());
  // A search or a party looks through the whole book: the range starts from the first number.
  if (CheckBox1_su1->isChecked() || CheckBox_CliFor->isChecked()) SpinEdit1->setValue(1);
  CheckBox1_su2->setChecked(!ComboBox_Val_su2->currentText().trimmed().isEmpty());
  AggiornaVisibilita();
}

// Handles two things for the controls registered in the constructor: a double click on the two
// collection buttons and Enter in the search values. Returning true ends the event here, so Enter
// does not also reach the default button and confirm a second time.
bool TFormRiepDt::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonDblClick) {
    if (oggetto == RadioButton3) {
      RadioButton3DblClick();
      return true;
    }
    if (oggetto == RadioButton4) {
      RadioButton4DblClick();
      return true;
    }
  }
  if (evento->type() == QEvent::KeyPress &&
      (oggetto == ComboBox_Val_su1->lineEdit() || oggetto == ComboBox_Val_su2->lineEdit())) {
    const int tasto = static_cast<QKeyEvent*>(evento)->key();
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
      BitBtn1Click();
      return true;
    }
  }
  return QDialog::eventFilter(oggetto, evento);
}

// Looks for a customer or supplier, by type, starting from the text of the first search. Without
// an archive, with no choice or with no current element, the earlier party stays.
void TFormRiepDt::Button_RicClick() {
  RecArchivio* archivio = DocDiVendita(dati_.Tipo) ? ArchivioClienti : ArchivioFornitori;
  if (archivio == nullptr) return;
  QString scelto;
  if (!ScegliElementoArchivio(1, archivio, ComboBox_Val_su1->currentText(), scelto, false) ||
      archivio->PElemtr == nullptr)
    return;
  // The chosen element is the archive's current one; its internal code goes to dati_ and its text
  // to the label, and both must change together.
  dati_.CodiceCliFor = archivio->PElemtr->CodiceInt;
  Label_CliFor->setText(scelto);
  SincronizzaRicerca();
}

// The single way to confirm: the button, Enter in a search value, the quick ranges and "Ok
// "tutti"" all come through here. Callers other than the button do not respect its disabled state
// by themselves, hence the test at the start. The choice and the options are left in scelta_ and
// opzioni_ for the caller.
void TFormRiepDt::BitBtn1Click() {
  if (!BitBtn1->isEnabled()) return;
  const QString errore = ConcludiSceltaRiepilogo(LeggiControlli(), scelta_, opzioni_);
  if (!errore.isEmpty()) {
    ErroreTradotto(errore);
    return;  // the dialog stays open for the range to be mended
  }
  accept();
}

// Sets all ten filter groups to their first entry, hidden ones included, and confirms. The period,
// the series, the searches and the detail filters stay in force. If the confirmation fails, the
// dialog remains open with the groups already reset.
void TFormRiepDt::Button_OkTuttiClick() {
  for (GruppoRadio* g :
       {RadioGroup1_St, RadioGroup2, RadioGroup4, RadioGroup_St, RadioGroup_FtPa, RadioGroup_Fasi,
        RadioGroup_NoteCred, RadioGroup_Pdf, RadioGroup_Mail, RadioGroup_pec})
    g->ImpostaItemIndex(0);
  BitBtn1Click();
}

// Stores what should outlive the dialog. It runs after a confirmation and after a cancel alike:
// the page setting, the "Blocca" mark with its file, the search fields and their options are kept
// in both cases, while only a confirmation adds to the history.
void TFormRiepDt::Chiusura() {
  const DatiFinestraRiepDt d = LeggiControlli();
  RiepDettAltriFiltriOk = CheckBox_AltriFiltri->isChecked();
  // The tick is offered only in the documents summary, so the other modes leave the mark of the
  // type and its file unchanged.
  if (!CheckBox_Blocca->isHidden() && dati_.Tipo > 0) {
    // One character per type, the first for type 1.
    if (RiepDettBloccati.size() < dati_.Tipo)
      RiepDettBloccati = RiepDettBloccati.leftJustified(dati_.Tipo, u' ');
    // The text was padded with spaces just before if it was too short: for type 5 and a text of
    // two marks it grows to five, and the mark goes to index 4.
    RiepDettBloccati[dati_.Tipo - 1] = CheckBox_Blocca->isChecked() ? u'S' : u' ';
    if (CheckBox_Blocca->isChecked()) SalvaIn(NomeFileDatiRiep(dati_.Tipo));
  }
  // Packs both field choices into one number: field 12 in the first row and 3 in the second give
  // 3012. The first index has to stay below 1000 to be separable again.
  RiepDettCampoRicerca = std::max(ComboBox_Tp_su1->currentIndex(), 0) +
                         1000 * std::max(ComboBox_Tp_su2->currentIndex(), 0);
  OpzioniRiep.RicercaUguale1 = d.Uguale1;
  OpzioniRiep.RicercaNon1 = d.Non1;
  OpzioniRiep.RicercaUguale2 = d.Uguale2;
  OpzioniRiep.RicercaNon2 = d.Non2;
  if (result() != QDialog::Accepted) return;
  // The first value joins the history of the search values.
  if (d.Ricerca1) {
    // The combo gets the typed text first, and its whole list then becomes the history offered by
    // both rows next time. The second value is not added.
    AggiungiTestoCombo(*ComboBox_Val_su1);
    StoricoValoriRicerca = ElencoVociCombo(*ComboBox_Val_su1);
  }
}

// Returns true only if the user confirmed and at least one series is selected. On false the caller
// must not rely on scelta: after a cancel it holds only the year, and without series it holds the
// rest of the confirmed choice.
bool ChiediDatiRiepilogo(int tipo, int anno, int modo, SceltaRiepilogo& scelta) {
  scelta = SceltaRiepilogo();
  scelta.AnnoDa = scelta.AnnoA = anno;
  // The dialog opens on the type's default series (the first when that one is gone); the
  // electronic-document summaries of invoices on the series set for electronic documents
  // ("Bollettario di default per i documenti Elettronici", n = the n-th series).
  int serie = BollettarioPredefinito(tipo);
  // The setting counts series from 1 and 0 or less means none is set, so a setting of 2 selects
  // index 1.
  if ((modo == RiepilogoElettronici || modo == RiepilogoContabilizzaFE) && tipo == TipoDocFattura &&
      BollettarioElettronici > 0)
    serie = BollettarioElettronici - 1;
  // Covers a default that lies outside the series the type has now.
  if (serie < 0 || serie >= NumeroBollettari(tipo)) serie = 0;
  // Has to come before the form is built, because the constructor records the current series and
  // the initial range is meant for it.
  ImpostaBollettario(tipo, serie);
  TFormRiepDt finestra(DatiRiepDtIniziali(modo, tipo, anno));
  // The box shows the previous choice; cancelling ends the repetition.
  OpzioniRiep.RicercheInSuccessione = false;
  const bool confermata = platform::MostraModale(finestra) == QDialog::Accepted;
  // Called for both outcomes and before the early return, so that the settings kept on cancel are
  // stored too.
  finestra.Chiusura();
  if (!confermata) return false;
  scelta = finestra.Scelta();
  if (scelta.Bollettari.isEmpty()) return false;
  // The confirmed options replace the last ones; the search flags were stored at closing.
  OpzioniRiepilogo opzioni = finestra.Opzioni();
  // Replacing OpzioniRiep as a whole would lose the four flags that Chiusura has just written into
  // it, so they are copied into the new options first.
  opzioni.RicercaUguale1 = OpzioniRiep.RicercaUguale1;
  opzioni.RicercaNon1 = OpzioniRiep.RicercaNon1;
  opzioni.RicercaUguale2 = OpzioniRiep.RicercaUguale2;
  opzioni.RicercaNon2 = OpzioniRiep.RicercaNon2;
  OpzioniRiep = opzioni;
  RiepDettImporto = OpzioniRiep.FiltroImportoDettaglio;
  // Series are identified by letters from 'A': "C" gives index 2, held between 0 and 11. The first
  // selected series becomes the current one of the program.
  ImpostaBollettario(tipo, LimitaValore(scelta.Bollettari[0].unicode() - u'A', 0, 11));
  return true;
}

}  // namespace qo
