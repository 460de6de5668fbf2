/*
 * Builds and runs the dialog that gathers the options for transferring or duplicating documents
 * from one type to another. TrasferisciDocumenti is the way in: it checks rights and archives,
 * then either shows the window or fills it from its arguments and runs it unseen. The controls are
 * themselves the state: ApplicaRegole derives from them what is shown, ticked and enabled, and
 * LeggiOpzioni copies them into the OpzioniTrasferimento that Esegui passes to
 * EseguiTrasferimento. Several decisions depend on whether a control is hidden, so the rules have
 * to run before the options are read. InEsecuzione mutes most signal handlers while code, not the
 * user, changes the controls.
 */
#include "document_output/transfer/transfer_window.h"

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/control_helpers.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace qo {

using platform::CreaControllo;
using platform::GruppoRadio;

namespace {

// Indexed directly by TipoTrasf, so the order has to follow the numbering of the transfer types:
// entries 0 to 9 are the sales pages and 10 to 15 the purchase pages. A new type needs its page at
// its own position, not simply at the end of its group.
const char* const PagineHelp[NumTipiTrasferimento] = {"vendite\\trasferisci_ord.html",
                                                      "vendite\\trasferisci_ddt.html",
                                                      "vendite\\trasferisci_fatture.html",
                                                      "vendite\\trasferisci_ord_ddt.html",
                                                      "vendite\\trasferisci_ord_fat.html",
                                                      "vendite\\trasferisci_ddt_fatture.html",
                                                      "vendite\\duplica_preventivi.html",
                                                      "vendite\\duplica_ordini.html",
                                                      "vendite\\duplica_ddt.html",
                                                      "vendite\\duplica_fatture.html",
                                                      "acquisti\\trasferisci_ordforn_ddt.html",
                                                      "acquisti\\trasferisci_ordforn_fat.html",
                                                      "acquisti\\trasferisci_ddt_ac.html",
                                                      "acquisti\\duplica_ord_fornitori.html",
                                                      "acquisti\\duplica_ddt_ac.html",
                                                      "acquisti\\duplica_fat_ac.html"};

// The range is set at creation because a QSpinBox silently clamps each later setValue to it, and
// Qt's default range ends at 99, too low for document numbers.
QSpinBox* Numero(QWidget* g, const char* nome, int minimo, int massimo) {
  auto* s = CreaControllo<QSpinBox>(g, nome);
  s->setRange(minimo, massimo);
  return s;
}

QPushButton* Collegamento(QWidget* g, const char* nome, const QString& testo = QString()) {
  auto* b = CreaControllo<QPushButton>(g, nome, testo);
  b->setFlat(true);
  return b;
}

// Tests the widget's own hidden flag and not isVisible, which stays false until the whole window
// is on screen. The constructor and the direct run apply the rules and read the options with no
// window displayed, and there isVisible would report each control as absent. A control inside a
// hidden group still counts as shown.
bool Mostrato(const QWidget* w) {
  return !w->isHidden();
}

QString NomeTitoloTipo(int tipo) {
  return NomeTipoDoc(tipo);
}

}  // namespace

// One settings file per transfer type, with the number padded to two digits: type 5 gives
// "TrasfDupl_05" with the extension "dat". Loading, saving, deleting and the visibility of
// Button_Canc all go through this name.
QString NomeFileTrasfDupl(int tipoTrasf) {
  return PercorsoFileAzienda(
      QStringLiteral("TrasfDupl_") + QStringLiteral("%1").arg(tipoTrasf, 2, 10, QLatin1Char('0')),
      QStringLiteral("dat"));
}

// Picks the five quick "last n documents" sizes from the highest number t. The limits are strict,
// so 300 still gives 5, 10, 20, 30, 50 while 301 gives 5, 15, 30, 50, 100. A size may exceed t, as
// 5000 does for t = 2000; ApplicaRegole hides such entries.
std::array<int, 5> IntervalliRapidi(int t) {
  if (t > 10000) return {20, 50, 200, 1000, 3000};
  if (t > 1500) return {10, 30, 100, 200, 5000};
  if (t > 300) return {5, 15, 30, 50, 100};
  if (t > 100) return {5, 10, 20, 30, 50};
  return {5, 10, 15, 20, 30};
}

// Proposes a whole calendar month: up to the 14th the previous one, from the 15th the current one.
// On 10 March the period is 1 February to the 28th or 29th, since daysInMonth knows leap years.
void PeriodoPredefinito(QDate& da, QDate& a) {
  int mese = MeseLavoro;
  int anno = AnnoLavoro;
  // January never steps back, so on 10 January the period is January itself. Both dates therefore
  // stay in one year, and the special treatment of periods across two years does not start by
  // default.
  if (GiornoLavoro <= 14 && mese != 1) --mese;
  da = QDate(anno, mese, 1);
  a = QDate(anno, mese, da.daysInMonth());
}

// The order of the steps matters: create the controls, set defaults, lay the saved file over them,
// apply the rules, compute the number range, and connect the signals last. Connecting earlier
// would let each default set off the handlers on a half-filled window. The controls have parents
// and are destroyed with them by Qt.
TFormTrasfD::TFormTrasfD(int tipoTrasf, int modo, QWidget* genitore)
    : QDialog(genitore), TipoTrasf(tipoTrasf), ModoTrasf(modo) {
  setObjectName(QStringLiteral("FormTrasfD"));
  const int da = TipoOrigineTrasf(tipoTrasf);
  const int a = TipoDestinazioneTrasf(tipoTrasf);
  const bool trasf = TrasferimentoTrasf(tipoTrasf);
  const QString parolaPlurale =
      FornitoriTrasf(tipoTrasf) ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");

  Label5 = CreaControllo<QLabel>(this, "Label5");
  QFont f = Label5->font();
  f.setBold(true);
  Label5->setFont(f);

  // Series.
  RadioGroup_Da = new GruppoRadio(this, "RadioGroup_Da", QString(), ElencoNomiBollettari(da), 4);
  GroupBox_Da = CreaControllo<QGroupBox>(this, "GroupBox_Da");
  CheckListBox_Boll = CreaControllo<QListWidget>(GroupBox_Da, "CheckListBox_Boll");
  for (const QString& nome : ElencoNomiBollettari(da)) {
    // Passing the list as parent both appends the item and gives the list its ownership. The row
    // of an item is the series index that LeggiOpzioni and the settings file rely on, so the list
    // must not be sorted.
    auto* voce = new QListWidgetItem(nome, CheckListBox_Boll);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    // An item draws its check box once it has a check state, so the flag alone would not show one.
    voce->setCheckState(Qt::Unchecked);
  }
  CheckListBox_Boll->setMaximumHeight(90);
  platform::LayoutFinestra(GroupBox_Da, {CheckListBox_Boll});
  RadioGroupA = new GruppoRadio(this, "RadioGroupA", QString(), ElencoNomiBollettari(a), 4);

  // Counterparts.
  GroupBox1 = CreaControllo<QGroupBox>(
      this, "GroupBox1", QStringLiteral(" Per ") + parolaPlurale + QStringLiteral(" "));
  RadioButton1_Tutti =
      CreaControllo<QRadioButton>(GroupBox1, "RadioButton1_Tutti", QStringLiteral("tutti"));
  RadioButton2_Selez = CreaControllo<QRadioButton>(GroupBox1, "RadioButton2_Selez",
                                                   QStringLiteral("solo selezionati"));
  Button1 = CreaControllo<QPushButton>(GroupBox1, "Button1", QStringLiteral("Seleziona"));
  Memo1 = CreaControllo<QPlainTextEdit>(GroupBox1, "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setMaximumHeight(60);
  platform::LayoutFinestra(GroupBox1, {platform::LayoutRiga({RadioButton1_Tutti, RadioButton2_Selez,
                                                             Button1, platform::Elastico{}}),
                                       Memo1});
  RadioButton1_Tutti->setChecked(true);

  // Range.
  auto* Panel_Num = CreaControllo<QGroupBox>(this, "Panel_Num");
  CheckBox1_DaNum =
      CreaControllo<QCheckBox>(Panel_Num, "CheckBox1_DaNum", QStringLiteral("per numero"));
  SpinEdit1_DaNum = Numero(Panel_Num, "SpinEdit1_DaNum", 0, 99999999);
  // Despite its name this is the upper end of the number range, not a date. The value 99999999,
  // its maximum, stands for "no upper limit" in ImpostaIntervalloPredefinito and ApplicaRegole.
  SpinEdit2_AData = Numero(Panel_Num, "SpinEdit2_AData", 0, 99999999);
  Button_sel1 = CreaControllo<QPushButton>(Panel_Num, "Button_sel1",
                                           QStringLiteral("Seleziona un solo documento"));
  const char* nomiRapidi[5] = {"Label_5", "Label_10", "Label_20", "Label_50", "Label_100"};
  for (int i = 0; i < 5; ++i) {
    LabelRapide[i] = Collegamento(Panel_Num, nomiRapidi[i]);
    // The handler keeps the position and not a number, because the captions change with the upper
    // limit. QuickClick looks the size up again at the moment of the click.
    connect(LabelRapide[i], &QPushButton::clicked, this, [this, i] { QuickClick(i); });
  }
  CheckBox2_DaData =
      CreaControllo<QCheckBox>(Panel_Num, "CheckBox2_DaData", QStringLiteral("per data"));
  DateTimePicker1 = platform::CreaCampoData(Panel_Num, "DateTimePicker1");
  DateTimePicker2 = platform::CreaCampoData(Panel_Num, "DateTimePicker2");
  ComboBox_Per = CreaControllo<QComboBox>(Panel_Num, "ComboBox_Per");
  ComboBox_Per->addItems(VociPeriodo());
  auto* Label2_da = CreaControllo<QLabel>(Panel_Num, "Label2_da", QStringLiteral("da"));
  auto* Label2_a = CreaControllo<QLabel>(Panel_Num, "Label2_a", QStringLiteral("a"));
  // The working day, month and year: a click sets the period to it.
  auto* Label7_gg = Collegamento(Panel_Num, "Label7_gg",
                                 QStringLiteral(" %1 ").arg(GiornoLavoro, 2, 10, QLatin1Char('0')));
  auto* Label7_mm =
      Collegamento(Panel_Num, "Label7_mm", QLocale(QLocale::Italian).monthName(MeseLavoro));
  auto* Label7_aa = Collegamento(Panel_Num, "Label7_aa", QString::number(AnnoLavoro));
  // The tag tells ImpostaPeriodoDate which link was clicked: 1 day, 2 month, 3 year. It is
  // captured by value, so each button keeps its own number while the loop counts on.
  int tag = 1;
  for (QPushButton* b : {Label7_gg, Label7_mm, Label7_aa}) {
    connect(b, &QPushButton::clicked, this,
            [this, tag] { ImpostaPeriodoDate(*DateTimePicker1, *DateTimePicker2, tag); });
    ++tag;
  }
  Label1 = CreaControllo<QLabel>(Panel_Num, "Label1", QStringLiteral("relativi all'anno "));
  SpinEdit4_Anno = Numero(Panel_Num, "SpinEdit4_Anno", 1, 9999);
  RadioGroup1 = new GruppoRadio(Panel_Num, "RadioGroup1", QString(),
                                {QStringLiteral("tutti"), QStringLiteral("i  Trasferiti"),
                                 QStringLiteral("i  NON  Trasferiti")},
                                3);
  platform::LayoutFinestra(
      Panel_Num,
      {platform::LayoutRiga({CheckBox1_DaNum, Label2_da, SpinEdit1_DaNum, Label2_a, SpinEdit2_AData,
                             Button_sel1, platform::Elastico{}}),
       platform::LayoutRiga({LabelRapide[0], LabelRapide[1], LabelRapide[2], LabelRapide[3],
                             LabelRapide[4], platform::Elastico{}}),
       platform::LayoutRiga({CheckBox2_DaData, DateTimePicker1, DateTimePicker2, ComboBox_Per,
                             Label7_gg, Label7_mm, Label7_aa, platform::Elastico{}}),
       platform::LayoutRiga({Label1, SpinEdit4_Anno, platform::Elastico{}}), RadioGroup1});

  // Destination.
  GroupBox2 = CreaControllo<QGroupBox>(this, "GroupBox2");
  Label3 = CreaControllo<QLabel>(GroupBox2, "Label3");
  SpinEdit3 = Numero(GroupBox2, "SpinEdit3", 1, 99999999);
  Label6 = CreaControllo<QLabel>(GroupBox2, "Label6", QStringLiteral("con data"));
  DateTimePicker3 = platform::CreaCampoData(GroupBox2, "DateTimePicker3");
  CheckBox_ModDt =
      CreaControllo<QCheckBox>(GroupBox2, "CheckBox_ModDt", QStringLiteral("Consenti modifica"));
  Label8 = Collegamento(GroupBox2, "Label8", QStringLiteral("Rileva progressivo"));
  Label7 = CreaControllo<QLabel>(GroupBox2, "Label7");
  Label9 = CreaControllo<QLabel>(
      GroupBox2, "Label9", QStringLiteral("<<< Attenzione si sta lavorando su anni diversi >>>"));
  CheckBox_Agg =
      CreaControllo<QCheckBox>(GroupBox2, "CheckBox_Agg", QStringLiteral("Aggiungi al doc."));
  CheckBox4 = CreaControllo<QCheckBox>(GroupBox2, "CheckBox4",
                                       QStringLiteral("Controlla se vi sono Prezzi = 0"));
  CheckBox_Apri = CreaControllo<QCheckBox>(GroupBox2, "CheckBox_Apri",
                                           QStringLiteral("Apri doc. dopo la creazione"));
  CheckBox6_Ord = CreaControllo<QCheckBox>(GroupBox2, "CheckBox6_Ord",
                                           QStringLiteral("Ordina i documenti prodotti per ..."));
  RadioButton_OrdNome =
      CreaControllo<QRadioButton>(GroupBox2, "RadioButton_OrdNome", QStringLiteral("Nome"));
  RadioButton_OrdNumF =
      CreaControllo<QRadioButton>(GroupBox2, "RadioButton_OrdNumF", QStringLiteral("Numero"));
  RadioButton_OrdData =
      CreaControllo<QRadioButton>(GroupBox2, "RadioButton_OrdData", QStringLiteral("Data"));
  CheckBox_Sudd2 = CreaControllo<QCheckBox>(
      GroupBox2, "CheckBox_Sudd2",
      QStringLiteral("Suddividere i documenti generati in base alla \"Cat. Merceologica\""));
  CheckBox_Inverti = CreaControllo<QCheckBox>(
      GroupBox2, "CheckBox_Inverti",
      QStringLiteral("Inverti i documenti fra il bollettario origine e destinazione"));
  platform::LayoutFinestra(
      GroupBox2,
      {platform::LayoutRiga({Label3, SpinEdit3, Label8, platform::Elastico{}}), Label7,
       platform::LayoutRiga({Label6, DateTimePicker3, CheckBox_ModDt, platform::Elastico{}}),
       Label9, platform::LayoutRiga({CheckBox_Agg, CheckBox4, CheckBox_Apri, platform::Elastico{}}),
       platform::LayoutRiga({CheckBox6_Ord, RadioButton_OrdNome, RadioButton_OrdNumF,
                             RadioButton_OrdData, platform::Elastico{}}),
       CheckBox_Sudd2, CheckBox_Inverti});

  // Options.
  auto* opzioni = CreaControllo<QGroupBox>(this, "Panel_Opz");
  CheckBox3_Parz = CreaControllo<QCheckBox>(opzioni, "CheckBox3_Parz");
  CheckBox4_Raggr = CreaControllo<QCheckBox>(opzioni, "CheckBox4_Raggr");
  CheckBox6_StCodScad = CreaControllo<QCheckBox>(opzioni, "CheckBox6_StCodScad",
                                                 QStringLiteral("con lo stesso Codice Scadenze"));
  CheckBox_Merce = CreaControllo<QCheckBox>(opzioni, "CheckBox_Merce",
                                            QStringLiteral("con la stessa Dest.Merce"));
  CheckBox_cp = CreaControllo<QCheckBox>(opzioni, "CheckBox_cp",
                                         QStringLiteral("Copia integrale del documento"));
  CheckBox_PiuBol = CreaControllo<QCheckBox>(opzioni, "CheckBox_PiuBol");
  CheckBox_BCD = CreaControllo<QCheckBox>(
      opzioni, "CheckBox_BCD", QStringLiteral("Utilizza /A/B/C... per i diversi bollettari"));
  CheckBox_Sudd1 = CreaControllo<QCheckBox>(opzioni, "CheckBox_Sudd1",
                                            QStringLiteral("Suddividere documento trasferito"));
  CheckBox_Par = CreaControllo<QCheckBox>(
      opzioni, "CheckBox_Par", QStringLiteral("Cambiare i parametri relativi al trasferimento"));
  GroupBox_Par = CreaControllo<QGroupBox>(opzioni, "GroupBox_Par",
                                          QStringLiteral(" Parametri trasferimento "));
  RadioGroup4 = new GruppoRadio(
      GroupBox_Par, "RadioGroup4", QStringLiteral(" Trasferimento: riporta riferimenti "),
      {QStringLiteral("a fine dettaglio"), QStringLiteral("separato per documento"),
       QStringLiteral("nei dati aggiuntivi sulla riga"), QStringLiteral("nessuno")},
      2);
  SpinEdit2_Riga = Numero(GroupBox_Par, "SpinEdit2_Riga", 0, 33);
  RadioGroup7 = new GruppoRadio(
      GroupBox_Par, "RadioGroup7", QStringLiteral(" Trasferimento: utilizza dati testata 2 "),
      {QStringLiteral("Inizializza risposte"), QStringLiteral("Doc. trasferito"),
       QStringLiteral("Nessuno"), QStringLiteral("Iniz. campi e risp.")},
      2);
  CheckBox5_Raggr = CreaControllo<QCheckBox>(
      GroupBox_Par, "CheckBox5_Raggr",
      QStringLiteral("Raggruppa gli articoli uguali nel trasferimento dei documenti"));
  platform::LayoutFinestra(GroupBox_Par, {platform::LayoutRiga({RadioGroup4, SpinEdit2_Riga}),
                                          RadioGroup7, CheckBox5_Raggr});
  platform::LayoutFinestra(
      opzioni,
      {CheckBox3_Parz, CheckBox4_Raggr,
       platform::LayoutRiga({CheckBox6_StCodScad, CheckBox_Merce, platform::Elastico{}}),
       CheckBox_cp, CheckBox_PiuBol, CheckBox_BCD, CheckBox_Sudd1, CheckBox_Par, GroupBox_Par});

  // Buttons.
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1");
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4");
  CheckBox5 = CreaControllo<QCheckBox>(this, "CheckBox5", QStringLiteral("Disabilita"));
  Button1_def = CreaControllo<QPushButton>(this, "Button1_def", QStringLiteral("Memorizza"));
  Button_Canc = CreaControllo<QPushButton>(this, "Button_Canc", QStringLiteral("Cancella"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));

  auto* sinistra = platform::LayoutColonna(
      {RadioGroup_Da, GroupBox_Da, RadioGroupA, GroupBox1, Panel_Num, platform::Elastico{}});
  auto* destra = platform::LayoutColonna({GroupBox2, opzioni, platform::Elastico{}});
  platform::LayoutFinestra(
      this, {Label5, platform::LayoutRiga({sinistra, destra}),
             platform::LayoutRiga({BitBtn1, BitBtn4, CheckBox5, Button1_def, Button_Canc,
                                   platform::Elastico{}, BitBtn3, BitBtn2})});

  // Set-up.
  SpinEdit4_Anno->setValue(std::clamp(AnnoAttivo, 1, 9999));
  RadioGroupA->ImpostaItemIndex(BollettarioPredefinito(a));
  RadioGroupA->setVisible(!BollettarioUnico(a));
  const int predefinita = BollettarioPredefinito(da);
  // item returns null for an index outside the list, so a default series beyond the listed ones
  // leaves everything unticked instead of being dereferenced.
  if (auto* v = CheckListBox_Boll->item(predefinita)) v->setCheckState(Qt::Checked);
  RadioGroup_Da->ImpostaItemIndex(predefinita);
  GroupBox_Da->setVisible(!BollettarioUnico(da));
  // This visibility is more than appearance: ApplicaRegole reads it as the sign that the source
  // type has several series, and hides both source selectors when it is off.
  CheckBox_PiuBol->setVisible(!BollettarioUnico(da));
  CheckBox4_Raggr->setChecked(trasf);
  CheckBox1_DaNum->setChecked(true);
  QDate p1, p2;
  PeriodoPredefinito(p1, p2);
  DateTimePicker1->setDate(p1);
  DateTimePicker2->setDate(p2);
  // When the active year is not the working year, new documents are dated on the last day of the
  // active year: with 2023 active and a working date in 2024 the proposal is 31 December 2023.
  DateTimePicker3->setDate(AnnoAttivo == AnnoLavoro ? DataLavoroQ() : QDate(AnnoAttivo, 12, 31));
  MostraParametri();
  CaricaParametriTrasf();
  // The saved file also overwrites the reference and grouping controls. Unless CheckBox_Par says
  // that they were changed on purpose, they are read again from the document type's parameters,
  // this time for the series that the file has just selected.
  if (!CheckBox_Par->isChecked()) MostraParametri();
  // Without a saved file, or with one that stores none of the three sort orders, sorting by name
  // is the fallback.
  if (!RadioButton_OrdNome->isChecked() && !RadioButton_OrdNumF->isChecked() &&
      !RadioButton_OrdData->isChecked())
    RadioButton_OrdNome->setChecked(true);
  RadioGroup1->setVisible(trasf);
  GroupBox1->setVisible(trasf);
  // Has to come before the range is proposed: ImpostaIntervalloPredefinito goes through
  // LeggiOpzioni, which looks at what is shown to decide where the source series comes from.
  ApplicaRegole();
  ImpostaIntervalloPredefinito();
  ProssimoNumeroDestinazione();
  CheckBox3_Parz->setToolTip(
      QStringLiteral("Consente di trasferire più volte lo stesso documento"));
  // Types 5 and 12 present this option as a trial, the others as a partial transfer. Didascalie
  // makes the same distinction for the suffix of its captions, so the two conditions have to stay
  // in step.
  if (TipoTrasf <= 2)
    CheckBox3_Parz->setText(QStringLiteral("Trasferimento parziale ") + NomePreventivi());
  else if (TipoTrasf == 5 || TipoTrasf == 12)
    CheckBox3_Parz->setText(QStringLiteral("Trasferimento di prova ") + NomeDdt(TipoTrasf == 5));
  else
    CheckBox3_Parz->setText(QStringLiteral("Trasferimento parziale ") +
                            NomeOrdini(TipoTrasf == 3 || TipoTrasf == 4 || TipoTrasf == 7));
  Button_Canc->setVisible(QFile::exists(NomeFileTrasfDupl(TipoTrasf)));
  ApplicaRegole();

  // Every option change applies the rules again.
  for (QCheckBox* c :
       {CheckBox_Agg, CheckBox_ModDt, CheckBox3_Parz, CheckBox4_Raggr, CheckBox6_StCodScad,
        CheckBox_Merce, CheckBox_cp, CheckBox_PiuBol, CheckBox_Par, CheckBox5, CheckBox1_DaNum,
        CheckBox2_DaData, CheckBox6_Ord, CheckBox_Sudd1})
    connect(c, &QCheckBox::toggled, this, [this, c] {
      // While InEsecuzione is false, changes made by code do not spread. The code that switches
      // the flag off calls ApplicaRegole itself once its changes are done.
      if (!InEsecuzione) return;
      // These three boxes change which numbers make sense as a range, so the range is proposed
      // again and whatever was typed there is lost. The other boxes leave it alone.
      if (c == CheckBox1_DaNum || c == CheckBox2_DaData || c == CheckBox_PiuBol)
        ImpostaIntervalloPredefinito();
      // A full copy takes its next number in the source year; otherwise 0 lets
      // ProssimoNumeroDestinazione choose the year by itself.
      if (c == CheckBox_cp)
        ProssimoNumeroDestinazione(CheckBox_cp->isChecked() ? SpinEdit4_Anno->value() : 0);
      ApplicaRegole();
    });
  for (QRadioButton* r : {RadioButton1_Tutti, RadioButton2_Selez})
    connect(r, &QRadioButton::toggled, this, [this] {
      if (InEsecuzione) ApplicaRegole();
    });
  connect(RadioGroup_Da, &GruppoRadio::Cliccato, this, [this](int) {
    ApplicaRegole();
    ImpostaIntervalloPredefinito();
    if (CheckBox_cp->isChecked()) ProssimoNumeroDestinazione();
  });
  connect(RadioGroupA, &GruppoRadio::Cliccato, this, [this](int) { ProssimoNumeroDestinazione(); });
  connect(RadioGroup4, &GruppoRadio::Cliccato, this, [this](int) { ApplicaRegole(); });
  connect(Label8, &QPushButton::clicked, this, [this] { ProssimoNumeroDestinazione(); });
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this](int) {
    // AggiornaLabel7 looks a document up in the store at each change of number, so it is skipped
    // while code fills the window. The rules run in any case, because the start number decides
    // whether CheckBox_Inverti is offered.
    if (InEsecuzione) AggiornaLabel7();
    ApplicaRegole();
  });
  connect(SpinEdit4_Anno, &QSpinBox::valueChanged, this, [this](int) {
    if (!InEsecuzione) return;
    ImpostaIntervalloPredefinito();
    if (CheckBox_cp->isChecked()) ProssimoNumeroDestinazione();
  });
  for (QSpinBox* s : {SpinEdit1_DaNum, SpinEdit2_AData})
    connect(s, &QSpinBox::valueChanged, this, [this](int) {
      if (InEsecuzione) ApplicaRegole();
    });
  connect(DateTimePicker3, &QDateEdit::dateChanged, this, [this] {
    if (InEsecuzione) ApplicaRegole();
  });
  connect(ComboBox_Per, &QComboBox::currentIndexChanged, this, [this](int) {
    // Entry 0 of the combo leaves the two dates as they are.
    if (InEsecuzione && ComboBox_Per->currentIndex() > 0)
      ImpostaPeriodoDaCombo(*DateTimePicker1, *DateTimePicker2, *ComboBox_Per, 0);
  });
  connect(CheckListBox_Boll, &QListWidget::itemChanged, this, [this] {
    if (InEsecuzione) ImpostaIntervalloPredefinito();
  });
  connect(Button_sel1, &QPushButton::clicked, this,
          [this] { SpinEdit1_DaNum->setValue(SpinEdit2_AData->value()); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormTrasfD::BitBtn1Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TFormTrasfD::BitBtn4Click);
  connect(Button1, &QPushButton::clicked, this, &TFormTrasfD::Button1Click);
  connect(Button1_def, &QPushButton::clicked, this, &TFormTrasfD::Button1_defClick);
  connect(Button_Canc, &QPushButton::clicked, this, &TFormTrasfD::Button_CancClick);
  connect(BitBtn3, &QPushButton::clicked, this,
          [this] { ApriHelp(QString::fromLatin1(PagineHelp[TipoTrasf])); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // From here on the handlers react to the user. The first destination number was set before its
  // signal was connected, so the label beside it has to be filled by hand once.
  InEsecuzione = true;
  AggiornaLabel7();
}

// Fills the transfer parameters from the settings of one document type and series: the
// destination's when TrasferimentoParamDestOk is set, otherwise the source's. A negative index,
// meaning no series chosen, counts as series 0. CaricaParamDoc has to come before the four
// assignments, which show the values as they stand after it.
void TFormTrasfD::MostraParametri() {
  const int tipo =
      TrasferimentoParamDestOk ? TipoDestinazioneTrasf(TipoTrasf) : TipoOrigineTrasf(TipoTrasf);
  const int serie = TrasferimentoParamDestOk ? std::max(RadioGroupA->ItemIndex(), 0)
                                             : std::max(RadioGroup_Da->ItemIndex(), 0);
  CaricaParamDoc(tipo, serie, NomeFileSysDoc(tipo, serie));
  RadioGroup4->ImpostaItemIndex(RiferimentiTrasf);
  SpinEdit2_Riga->setValue(RigaRiferimentiTrasf);
  CheckBox5_Raggr->setChecked(RaggruppaArticoliTrasf);
  RadioGroup7->ImpostaItemIndex(DatiAggiuntiviTrasf);
}

// Rebuilds every caption that depends on the transfer type, on CheckBox_cp, CheckBox_Agg or
// CheckBox3_Parz. It runs last in ApplicaRegole, since it reads ticks that the rules may have just
// cleared.
void TFormTrasfD::Didascalie() {
  const bool copia = CheckBox_cp->isChecked();
  const QString parola = ParolaTrasf(TipoTrasf, copia);
  const QString verbo = VerboTrasf(TipoTrasf, copia);
  QString sostantivo = QStringLiteral("Trasferimento");
  QString participio = QStringLiteral("Trasferiti");
  if (DuplicazioneTrasf(TipoTrasf)) {
    sostantivo = QStringLiteral("Duplicazione");
    participio = QStringLiteral("Duplicati");
  } else if (copia) {
    sostantivo = QStringLiteral("Copia");
    participio = QStringLiteral("Copiati");
  }
  QString suffisso;
  // Mode 4 never shows the suffix, even with the box ticked. Otherwise a ticked box gives "
  // (Prova)" for types 5 and 12 and " (Parz.)" for the rest, repeated in the title and on both run
  // buttons.
  if (Mostrato(CheckBox3_Parz) && CheckBox3_Parz->isChecked() && ModoTrasf != 4)
    suffisso = (TipoTrasf == 5 || TipoTrasf == 12) ? QStringLiteral(" (Prova)")
                                                   : QStringLiteral(" (Parz.)");
  const int da = TipoOrigineTrasf(TipoTrasf);
  const int a = TipoDestinazioneTrasf(TipoTrasf);
  setWindowTitle(PrefissoFinestre + sostantivo);
  QString titolo = TrasferimentoTrasf(TipoTrasf)
                       ? NomeTitoloTipo(da) + QStringLiteral("  -->  ") + NomeTitoloTipo(a)
                       : NomeTitoloTipo(da);
  Label5->setText(parola + suffisso + QStringLiteral(":   ") + titolo);
  GroupBox2->setTitle(
      (CheckBox_Agg->isChecked() ? QStringLiteral(" Aggiornare ") : QStringLiteral(" Generare ")) +
      NomeTitoloTipo(a));
  GroupBox_Da->setTitle(QStringLiteral(" dal bollettario ") + NomeTitoloTipo(da));
  RadioGroup_Da->setTitle(QStringLiteral(" dal bollettario ") + NomeTitoloTipo(da));
  RadioGroupA->setTitle(QStringLiteral(" nel bollettario ") + NomeTitoloTipo(a));
  QString verboMaiuscolo = verbo;
  // Indexing the first letter presumes that VerboTrasf returns a word that is not empty.
  verboMaiuscolo[0] = verboMaiuscolo[0].toUpper();
  RadioGroup1->setTitle(QStringLiteral(" ") + verboMaiuscolo + QStringLiteral(" i documenti ... "));
  Label3->setText(CheckBox_Agg->isChecked() ? QStringLiteral("aggiungi al Numero")
                                            : QStringLiteral("a partire dal Numero"));
  CheckBox_PiuBol->setText(parola + QStringLiteral(" da più bollettari"));
  CheckBox_PiuBol->setToolTip(
      QStringLiteral("Indica se ") + verbo +
      QStringLiteral(" i documenti da più bollettari nel bollettario destinazione"));
  BitBtn4->setText(QStringLiteral("Seleziona documenti da ") + verbo + suffisso);
  BitBtn4->setToolTip(QStringLiteral("Consente di selezionare manualmente i documenti da ") +
                      verbo);
  BitBtn1->setText(parola + suffisso);
  BitBtn1->setToolTip(QStringLiteral("Consente di ") + verbo +
                      QStringLiteral(" i documenti contenuti nell’intervallo specificato"));
  RadioGroupA->setToolTip(QStringLiteral("Bollettario dove creare i nuovi documenti ") +
                          participio);
  CheckBox4_Raggr->setText(
      QStringLiteral("Raggruppa i documenti per lo stesso ") +
      (FornitoriTrasf(TipoTrasf) ? QStringLiteral("Fornitore") : QStringLiteral("Cliente")));
}

// Brings the whole window into line with the current ticks, and can be called again at any time.
// The sequence counts: an early rule may clear a box that a later one reads. With CheckBox4_Raggr
// ticked, for instance, CheckBox_cp is hidden and cleared first, and that lets CheckBox_Agg, the
// date and the split options appear further down in the same pass.
void TFormTrasfD::ApplicaRegole() {
  const bool trasf = TrasferimentoTrasf(TipoTrasf);
  const bool dup = DuplicazioneTrasf(TipoTrasf);
  // An option that disappears also loses its tick, so a hidden choice cannot affect the run. In a
  // live window the change emits toggled and enters ApplicaRegole again; this comes to an end
  // because Qt emits the signal on a real change alone and this helper never sets a tick.
  const auto mostra = [](QCheckBox* c, bool si) {
    c->setVisible(si);
    if (!si) c->setChecked(false);
  };
  // Numbering is looked up by year, so a period such as December 2023 to January 2024 has no
  // single number range. It rules out adding to a document here and opens the range fully in
  // ImpostaIntervalloPredefinito.
  const bool dueAnni = CheckBox2_DaData->isChecked() &&
                       DateTimePicker1->date().year() != DateTimePicker2->date().year();
  mostra(CheckBox_cp, !CheckBox4_Raggr->isChecked());
  // Adding to an existing document is offered for all counterparts or for exactly one selected.
  // With two or more selected, or with "solo selezionati" and nobody picked yet, the box goes and
  // is cleared.
  mostra(CheckBox_Agg, trasf && !CheckBox_cp->isChecked() &&
                           (RadioButton1_Tutti->isChecked() || ControparteElencate == 1) &&
                           !dueAnni);
  mostra(CheckBox6_StCodScad, CheckBox4_Raggr->isChecked() && TipoTrasf < 10);
  mostra(CheckBox_Merce, CheckBox4_Raggr->isChecked() && TipoTrasf < 10);
  // A date of its own is needed just when new documents are generated: a full copy and an addition
  // to an existing document both do without it.
  const bool data3 = !CheckBox_cp->isChecked() && !CheckBox_Agg->isChecked();
  Label6->setVisible(data3);
  DateTimePicker3->setVisible(data3);
  // Uses setVisible and not mostra on purpose of effect: this box also unlocks CheckBox_Agg and
  // SpinEdit3. Were it cleared as soon as CheckBox_Agg hides it, the user could neither type the
  // number to add to nor untick CheckBox_Agg again.
  CheckBox_ModDt->setVisible(data3);
  DateTimePicker3->setEnabled(CheckBox_ModDt->isChecked());
  SpinEdit3->setEnabled(CheckBox_ModDt->isChecked());
  CheckBox_Agg->setEnabled(CheckBox_ModDt->isChecked());
  Label8->setVisible(CheckBox_ModDt->isChecked() && data3);
  Label9->setVisible(data3 && DateTimePicker3->date().year() != SpinEdit4_Anno->value());
  mostra(CheckBox3_Parz, trasf && !(Mostrato(CheckBox_cp) && CheckBox_cp->isChecked()));
  // Swapping is offered for a duplication as full copy, from a single series, without a date
  // filter and with destination numbers starting at 1. Typing 2 into SpinEdit3 is enough to remove
  // the box and its tick.
  mostra(CheckBox_Inverti, Mostrato(CheckBox_cp) && CheckBox_cp->isChecked() && dup &&
                               !CheckBox4_Raggr->isChecked() && !CheckBox2_DaData->isChecked() &&
                               !CheckBox_PiuBol->isChecked() && SpinEdit3->value() == 1);
  // At most one of the two source selectors is shown: the check list for several series, the radio
  // group for one. With a single series both stay hidden, and LeggiOpzioni then falls back on the
  // radio group.
  const bool piuBol = Mostrato(CheckBox_PiuBol);
  GroupBox_Da->setVisible(piuBol && CheckBox_PiuBol->isChecked());
  RadioGroup_Da->setVisible(piuBol && !CheckBox_PiuBol->isChecked());
  mostra(CheckBox_BCD, !BollettarioUnico(TipoOrigineTrasf(TipoTrasf)) && trasf);
  const bool perNumero = CheckBox1_DaNum->isChecked();
  SpinEdit1_DaNum->setVisible(perNumero);
  SpinEdit2_AData->setVisible(perNumero);
  // These labels are not members and are found by object name. The names must match those given in
  // the constructor, because findChild returns null for an unknown one.
  findChild<QLabel*>(QStringLiteral("Label2_da"))->setVisible(perNumero);
  findChild<QLabel*>(QStringLiteral("Label2_a"))->setVisible(perNumero);
  const int t = SpinEdit2_AData->value();
  Button_sel1->setVisible(perNumero && t > 1 && t < 99999999);
  const std::array<int, 5> rapidi = IntervalliRapidi(t);
  for (int i = 0; i < 5; ++i) {
    // With an upper limit of 12 the sizes are 5, 10, 15, 20, 30 and just 5 and 10 appear. With the
    // open limit 99999999 there is no real last document to count back from, so none is shown.
    LabelRapide[i]->setVisible(perNumero && t < 99999999 && rapidi[i] < t);
    LabelRapide[i]->setText(QStringLiteral(" ") + QString::number(rapidi[i]) + QStringLiteral(" "));
    // Reuses the caption set on the line before, whose surrounding blanks separate the number from
    // the words of the tip.
    LabelRapide[i]->setToolTip(QStringLiteral("Imposta come intervallo gli ultimi") +
                               LabelRapide[i]->text() + QStringLiteral("documenti"));
  }
  const bool perData = CheckBox2_DaData->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker1, DateTimePicker2, ComboBox_Per})
    w->setVisible(perData);
  for (const char* nome : {"Label7_gg", "Label7_mm", "Label7_aa"})
    findChild<QPushButton*>(QLatin1String(nome))->setVisible(perData);
  // With a date filter the year comes from the first date, as LeggiOpzioni does it, so the
  // separate year field would have no effect.
  Label1->setVisible(!perData);
  SpinEdit4_Anno->setVisible(!perData);
  Button1->setVisible(RadioButton2_Selez->isChecked());
  Memo1->setVisible(RadioButton2_Selez->isChecked());
  mostra(CheckBox_Par, trasf);
  GroupBox_Par->setVisible(Mostrato(CheckBox_Par) && CheckBox_Par->isChecked());
  // The row number belongs to the third choice, where the references go into the additional data
  // of a row.
  SpinEdit2_Riga->setVisible(RadioGroup4->ItemIndex() == 2);
  const bool ord = CheckBox6_Ord->isChecked();
  RadioButton_OrdNome->setVisible(ord);
  RadioButton_OrdNumF->setVisible(ord);
  RadioButton_OrdData->setVisible(ord);
  mostra(CheckBox_Sudd1, trasf && !CheckBox_cp->isChecked() && !CheckBox_Agg->isChecked());
  // The two ways of splitting exclude each other, and CheckBox_Sudd1 wins: ticking it hides and
  // clears CheckBox_Sudd2.
  mostra(CheckBox_Sudd2, trasf && !CheckBox_cp->isChecked() && !CheckBox_Agg->isChecked() &&
                             !(Mostrato(CheckBox_Sudd1) && CheckBox_Sudd1->isChecked()));
  // While one series is chosen by radio button the check list mirrors it, so switching to several
  // series starts from that one. In a live window each changed item calls
  // ImpostaIntervalloPredefinito and through it this method again; it settles because an unchanged
  // state sends no signal.
  if (RadioGroup_Da->isVisible() || Mostrato(RadioGroup_Da))
    for (int i = 0; i < CheckListBox_Boll->count(); ++i)
      CheckListBox_Boll->item(i)->setCheckState(i == RadioGroup_Da->ItemIndex() ? Qt::Checked
                                                                                : Qt::Unchecked);
  AggiornaPulsanti();
  Didascalie();
}

// Enables the run buttons when at least one filter is on and a number range, if used, is not
// empty. From 10 to 9 the count is 0 and both are disabled. The range 0 to 0 would count as 1, so
// the upper limit is tested as well: that pair marks a series whose numbering could not be read.
void TFormTrasfD::AggiornaPulsanti() {
  const bool perNumero = CheckBox1_DaNum->isChecked();
  const int conta = std::clamp(SpinEdit2_AData->value() - SpinEdit1_DaNum->value() + 1, 0, 99999);
  const bool abilitato = !(perNumero && (conta == 0 || SpinEdit2_AData->value() <= 0)) &&
                         (perNumero || CheckBox2_DaData->isChecked());
  BitBtn4->setEnabled(abilitato);
  // CheckBox5 blocks the direct run alone; choosing the documents by hand stays possible.
  BitBtn1->setEnabled(abilitato && !CheckBox5->isChecked());
}

// Proposes the number range for the chosen source. With several series ticked, or a period across
// two years, no single last number exists and the range becomes 1 to 99999999; otherwise it runs
// from 1 to the last number used in that series and year.
void TFormTrasfD::ImpostaIntervalloPredefinito() {
  const OpzioniTrasferimento o = LeggiOpzioni();
  int spuntate = 0;
  for (bool b : o.CheckListBox_Boll) spuntate += b ? 1 : 0;
  const bool dueAnni = CheckBox2_DaData->isChecked() &&
                       DateTimePicker1->date().year() != DateTimePicker2->date().year();
  // Muted during the changes below, because setting the year would otherwise call this method
  // again. The previous value is kept and put back, not simply true, so that a caller who had
  // muted the handlers finds them still muted.
  const bool prima = InEsecuzione;
  InEsecuzione = false;
  if ((!o.RadioGroup_DaVisibile && spuntate > 1) || dueAnni) {
    if (dueAnni) SpinEdit4_Anno->setValue(DateTimePicker1->date().year());
    SpinEdit1_DaNum->setValue(1);
    SpinEdit2_AData->setValue(99999999);
  } else {
    // With the check list in use, the position of the first tick is the series. If nothing is
    // ticked the search ends one past the last entry, and the remainder brings the index back into
    // the valid range.
    const int serie = o.RadioGroup_DaVisibile
                          ? o.RadioGroup_Da
                          : static_cast<int>(std::find(o.CheckListBox_Boll.begin(),
                                                       o.CheckListBox_Boll.end(), true) -
                                             o.CheckListBox_Boll.begin()) %
                                NumSerieDoc;
    const std::optional<int> prossimo =
        ProssimoNumeroDoc(TipoOrigineTrasf(TipoTrasf), SpinEdit4_Anno->value(), serie);
    // A next number of 38 gives 1 to 37. For an empty series the next number is 1 and the maximum
    // keeps the range at 1 to 1. Without a value the range becomes 0 to 0, which AggiornaPulsanti
    // treats as nothing to run.
    if (prossimo) {
      SpinEdit1_DaNum->setValue(1);
      SpinEdit2_AData->setValue(std::max(*prossimo - 1, 1));
    } else {
      SpinEdit1_DaNum->setValue(0);
      SpinEdit2_AData->setValue(0);
    }
  }
  InEsecuzione = prima;
  ApplicaRegole();
}

void TFormTrasfD::ProssimoNumeroDestinazione(int anno) {
  // Year 0 means "choose": the year of the new documents' date when that field is shown, otherwise
  // the source year. Here too Mostrato has to reflect the current rules.
  if (anno == 0)
    anno = Mostrato(DateTimePicker3) ? DateTimePicker3->date().year() : SpinEdit4_Anno->value();
  const std::optional<int> prossimo = ProssimoNumeroDoc(TipoDestinazioneTrasf(TipoTrasf), anno,
                                                        std::max(RadioGroupA->ItemIndex(), 0));
  // When no next number can be had, the number already in the field stays.
  if (prossimo) SpinEdit3->setValue(*prossimo);
  ApplicaRegole();
}

// Shows whose document already holds the destination number, looked up in the destination's type,
// series and year. The label is empty when the number has no document, when its key is free or
// when it has no counterpart, so a name there means the number is taken.
void TFormTrasfD::AggiornaLabel7() {
  const int n = SpinEdit3->value();
  QString nome;
  if (n > 0) {
    const int anno =
        Mostrato(DateTimePicker3) ? DateTimePicker3->date().year() : SpinEdit4_Anno->value();
    const std::optional<Documento> d = LeggiDocumento(TipoDestinazioneTrasf(TipoTrasf), anno,
                                                      std::max(RadioGroupA->ItemIndex(), 0), n);
    if (d && !ChiaveLibera(d->Chiave) && d->Chiave.REC.NOMECLIFATT >= 0)
      nome = NomeIntestatarioDoc(d->Testata.REC).replace(QLatin1Char('&'), QStringLiteral("&&"));
  }
  Label7->setText(nome);
}

// Takes a copy of the window for EseguiTrasferimento without changing a control. Where a choice
// does not apply to the current type, its neutral value is passed in place of what the hidden
// control still holds.
OpzioniTrasferimento TFormTrasfD::LeggiOpzioni() const {
  OpzioniTrasferimento o;
  o.TipoTrasf = TipoTrasf;
  o.ModoTrasf = ModoTrasf;
  // Also true when both source selectors are hidden, as for a type with a single series: the radio
  // group's index is then the one to use, not the ticks of the list.
  o.RadioGroup_DaVisibile = Mostrato(RadioGroup_Da) || !Mostrato(GroupBox_Da);
  o.RadioGroup_Da = std::max(RadioGroup_Da->ItemIndex(), 0);
  o.CheckListBox_Boll.fill(false);
  for (int i = 0; i < CheckListBox_Boll->count() && i < NumSerieDoc; ++i)
    o.CheckListBox_Boll[static_cast<std::size_t>(i)] =
        CheckListBox_Boll->item(i)->checkState() == Qt::Checked;
  o.RadioGroupAVisibile = Mostrato(RadioGroupA);
  o.RadioGroupA = std::max(RadioGroupA->ItemIndex(), 0);
  // Duplications have no choice of counterparts, their group being hidden, so they always count as
  // "tutti".
  o.RadioButton1_Tutti = RadioButton1_Tutti->isChecked() || !TrasferimentoTrasf(TipoTrasf);
  o.ControparteSelezionate = Selezionate;
  o.CheckBox1_DaNum = CheckBox1_DaNum->isChecked();
  o.SpinEdit1_DaNum = SpinEdit1_DaNum->value();
  o.SpinEdit2_AData = SpinEdit2_AData->value();
  o.CheckBox2_DaData = CheckBox2_DaData->isChecked();
  o.DateTimePicker1 = DateTimePicker1->date();
  o.DateTimePicker2 = DateTimePicker2->date();
  o.SpinEdit4_Anno = o.CheckBox2_DaData ? DateTimePicker1->date().year() : SpinEdit4_Anno->value();
  // The filter on transferred documents makes no sense for duplications and is forced to "tutti".
  // This matters because TrasferisciDocumenti preselects the third entry for every type, even
  // where the group is hidden.
  o.RadioGroup1 = TrasferimentoTrasf(TipoTrasf) ? std::max(RadioGroup1->ItemIndex(), 0) : 0;
  o.SpinEdit3 = SpinEdit3->value();
  o.DateTimePicker3Visibile = Mostrato(DateTimePicker3);
  o.DateTimePicker3 = DateTimePicker3->date();
  o.CheckBox_Agg = CheckBox_Agg->isChecked();
  o.CheckBox4 = CheckBox4->isChecked();
  o.CheckBox_Apri = CheckBox_Apri->isChecked();
  o.CheckBox6_Ord = CheckBox6_Ord->isChecked();
  o.Ordinamento = RadioButton_OrdNumF->isChecked() ? 1 : RadioButton_OrdData->isChecked() ? 2 : 0;
  o.CheckBox_Sudd1 = Mostrato(CheckBox_Sudd1) && CheckBox_Sudd1->isChecked();
  o.CheckBox_Sudd2 = Mostrato(CheckBox_Sudd2) && CheckBox_Sudd2->isChecked();
  o.CheckBox_Inverti = Mostrato(CheckBox_Inverti) && CheckBox_Inverti->isChecked();
  o.CheckBox3_Parz = CheckBox3_Parz->isChecked();
  o.CheckBox4_Raggr = CheckBox4_Raggr->isChecked();
  o.CheckBox6_StCodScad = CheckBox6_StCodScad->isChecked();
  o.CheckBox_Merce = CheckBox_Merce->isChecked();
  o.CheckBox_cp = CheckBox_cp->isChecked();
  o.CheckBox_BCD = CheckBox_BCD->isChecked();
  o.CheckBox_Par = CheckBox_Par->isChecked();
  o.RadioGroup4 = std::max(RadioGroup4->ItemIndex(), 0);
  o.SpinEdit2_Riga = SpinEdit2_Riga->value();
  o.RadioGroup7 = std::max(RadioGroup7->ItemIndex(), 0);
  o.CheckBox5_Raggr = CheckBox5_Raggr->isChecked();
  o.Label5 = Label5->text();
  o.PaginaAiuto = QString::fromLatin1(PagineHelp[TipoTrasf]);
  return o;
}

// Writes one value per line without names, so the order of the lines is the format:
// CaricaParametriTrasf has to read the same controls in the same sequence, and an option inserted
// midway would shift all that follow in files already saved. Number range, dates and year are not
// stored, as the constructor works them out each time.
bool TFormTrasfD::SalvaParametriTrasf() {
  ScrittoreParametri f;
  if (!ApriFileParametriScrittura(f, false, NomeFileTrasfDupl(TipoTrasf))) return false;
  for (QCheckBox* c :
       {CheckBox1_DaNum, CheckBox2_DaData, CheckBox3_Parz, CheckBox4, CheckBox4_Raggr, CheckBox5,
        CheckBox5_Raggr, CheckBox6_Ord, CheckBox_Agg, CheckBox_Apri, CheckBox_BCD, CheckBox_cp,
        CheckBox_ModDt, CheckBox_Par, CheckBox_PiuBol, CheckBox6_StCodScad, CheckBox_Merce})
    f.ScriviFlag(c->isChecked());
  for (GruppoRadio* g : {RadioGroup_Da, RadioGroupA, RadioGroup4, RadioGroup7})
    f.ScriviIntero(g->ItemIndex());
  f.ScriviIntero(SpinEdit2_Riga->value());
  // One letter per series in list order: with three series and the first ticked the line is "SNN".
  QString lettere;
  for (int i = 0; i < CheckListBox_Boll->count(); ++i)
    lettere += CheckListBox_Boll->item(i)->checkState() == Qt::Checked ? QLatin1Char('S')
                                                                       : QLatin1Char('N');
  f.ScriviTesto(lettere);
  for (QAbstractButton* c : std::initializer_list<QAbstractButton*>{
           CheckBox_Sudd1, RadioButton_OrdNome, RadioButton_OrdNumF, RadioButton_OrdData,
           CheckBox_Sudd2})
    f.ScriviFlag(c->isChecked());
  // CaricaParametriTrasf reads none of these lines itself: it closes the file after the five flags
  // above.
  for (int i = 0; i < 60; ++i) f.ScriviTesto(QString());
  f.ScriviTesto(QStringLiteral("ScNfilVx9Ukj"));
  return f.Chiudi();
}

// Lays the saved options over the defaults. If the file is missing or cannot be opened it returns
// false before touching a control, so the defaults remain. The reading order is the one of
// SalvaParametriTrasf.
bool TFormTrasfD::CaricaParametriTrasf() {
  const QString nome = NomeFileTrasfDupl(TipoTrasf);
  if (!QFile::exists(nome)) return false;
  LettoreParametri f;
  bool apertoOk = false;
  if (!ApriFileParametriLettura(f, apertoOk, nome, false)) return false;
  // Just the exact text "1" ticks a box; anything else, an empty line included, clears it. The
  // constructor's defaults therefore do not survive a file that has been opened.
  const auto flag = [&f](QAbstractButton* c) {
    QString riga;
    f.LeggiTesto(riga);
    c->setChecked(riga == QLatin1String("1"));
  };
  for (QCheckBox* c :
       {CheckBox1_DaNum, CheckBox2_DaData, CheckBox3_Parz, CheckBox4, CheckBox4_Raggr, CheckBox5,
        CheckBox5_Raggr, CheckBox6_Ord, CheckBox_Agg, CheckBox_Apri, CheckBox_BCD, CheckBox_cp,
        CheckBox_ModDt, CheckBox_Par, CheckBox_PiuBol, CheckBox6_StCodScad, CheckBox_Merce})
    flag(c);
  for (GruppoRadio* g : {RadioGroup_Da, RadioGroupA, RadioGroup4, RadioGroup7}) {
    int v = g->ItemIndex();
    f.LeggiIntero(v);
    g->ImpostaItemIndex(v);
  }
  int riga = SpinEdit2_Riga->value();
  f.LeggiIntero(riga);
  SpinEdit2_Riga->setValue(riga);
  QString lettere;
  f.LeggiTesto(lettere);
  // mid past the end gives an empty text, so series added after the file was saved come out
  // unticked. Case is ignored, so "s" ticks as well.
  for (int i = 0; i < CheckListBox_Boll->count(); ++i)
    CheckListBox_Boll->item(i)->setCheckState(
        lettere.mid(i, 1).compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ? Qt::Checked
                                                                                : Qt::Unchecked);
  for (QAbstractButton* c : std::initializer_list<QAbstractButton*>{
           CheckBox_Sudd1, RadioButton_OrdNome, RadioButton_OrdNumF, RadioButton_OrdData,
           CheckBox_Sudd2})
    flag(c);
  f.Chiudi(nome, true);
  return true;
}

// Runs the transfer on a snapshot of the options and returns whether the window should close.
// UltimoDocTrasfAperto is updated in either case, so it is current even when the window stays
// open.
bool TFormTrasfD::Esegui(bool manuale) {
  const OpzioniTrasferimento o = LeggiOpzioni();
  const EsitoTrasferimento esito = EseguiTrasferimento(o, manuale);
  UltimoDocTrasfAperto = esito.UltimoAperto;
  return esito.Chiudi;
}

void TFormTrasfD::BitBtn1Click() {
  // Direct runs need this test and a confirmation, as there is no further step at which the user
  // can choose.
  if (CheckBox1_DaNum->isChecked() && SpinEdit2_AData->value() < SpinEdit1_DaNum->value()) return;
  QString cosa = SostantivoTrasf(TipoTrasf, CheckBox_cp->isChecked());
  cosa[0] = cosa[0].toLower();
  // The question names a document when the number filter is on and both ends are equal, as for 12
  // to 12. A range such as 1 to 37, or a run by date, is announced as all documents.
  const QString quali =
      CheckBox1_DaNum->isChecked() && SpinEdit1_DaNum->value() == SpinEdit2_AData->value()
          ? QStringLiteral(" del documento N. ") + QString::number(SpinEdit1_DaNum->value())
          : QStringLiteral(" di tutti i documenti.");
  if (!Conferma(QStringLiteral("Confermi ") + cosa + quali)) return;
  if (Esegui(false)) accept();
}

void TFormTrasfD::BitBtn4Click() {
  if (Esegui(true)) accept();
}

void TFormTrasfD::Button1Click() {
  RecArchivio* a = FornitoriTrasf(TipoTrasf) ? ArchivioFornitori : ArchivioClienti;
  if (a == nullptr) return;
  const QString plurale =
      FornitoriTrasf(TipoTrasf) ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
  // The search window leaves the choice in the archive itself: the loop below walks its linked
  // list and takes the elements marked ValidoSel.
  RicercaElementi(a,
                  plurale + QStringLiteral(" di cui ") +
                      VerboTrasf(TipoTrasf, CheckBox_cp->isChecked()) +
                      QStringLiteral(" i documenti"),
                  false, true, false, false, false, false);
  // Each search replaces the earlier selection and does not add to it.
  Selezionate.clear();
  QStringList righe;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    Selezionate.insert(e->CodiceInt);
    righe << TestoCampoElementoNum(a, e, 1).trimmed() + QLatin1Char(' ') +
                 TestoCampoElementoNum(a, e, 2).trimmed() + QStringLiteral(" / ") +
                 NomeCittaElemento(a, e);
  }
  // The rules must run after this count is updated, because exactly one counterpart brings back
  // the offer to add to an existing document.
  ControparteElencate = static_cast<int>(Selezionate.size());
  Memo1->setPlainText(righe.join(QLatin1Char('\n')));
  ApplicaRegole();
}

void TFormTrasfD::Button1_defClick() {
  SalvaParametriTrasf();
  // Goes by the file on disk and not by the result of saving: after a failed save an older file
  // may still be there to delete.
  Button_Canc->setVisible(QFile::exists(NomeFileTrasfDupl(TipoTrasf)));
}

void TFormTrasfD::Button_CancClick() {
  // Deletes the saved options without resetting the window; the plain defaults return the next
  // time it is opened.
  QFile::remove(NomeFileTrasfDupl(TipoTrasf));
  Button_Canc->setVisible(false);
}

// Sets the lower limit so that the range holds the last so many documents: with an upper limit of
// 37 and the second link, size 10, it becomes 37 − 10 + 1 = 28. The result never falls below 1.
void TFormTrasfD::QuickClick(int n) {
  const int t = SpinEdit2_AData->value();
  SpinEdit1_DaNum->setValue(std::max(t - IntervalliRapidi(t)[static_cast<std::size_t>(n)] + 1, 1));
}

// With modo 0 the window is shown and the user decides. With a higher modo it is never displayed:
// it serves as a container of options for transferring the one document given by numero, anno and
// serieOrigine. Access rights and archives are checked first in both cases.
void TrasferisciDocumenti(int tipoTrasf, int modo, int numero, int anno, int serieDestinazione,
                          int serieOrigine) {
  // The type serves as index into the help pages, so a value out of range is brought to the
  // nearest valid type before anything uses it.
  tipoTrasf = std::clamp(tipoTrasf, 0, NumTipiTrasferimento - 1);
  // A user limited to the documents he inserted ("DOC") may not transfer: the run would read
  // and mark other users' documents.
  if (!AccessoDocumentiAltriUtenti(true)) return;
  // The user needs access to both ends of the transfer, as the run reads the source type and
  // writes the destination type. The second check is not made if the first fails.
  if (!ControllaAccesso(ModuloAccessoTipo(TipoOrigineTrasf(tipoTrasf)), true, true) ||
      !ControllaAccesso(ModuloAccessoTipo(TipoDestinazioneTrasf(tipoTrasf)), true, true))
    return;
  for (auto [archivio, nome] : {std::pair{ArchivioArticoli, QStringLiteral("Articoli")},
                                std::pair{ArchivioClienti, QStringLiteral("Clienti")},
                                std::pair{ArchivioFornitori, QStringLiteral("Fornitori")}}) {
    // All three archives are required whatever the transfer type, so a sales run also stops when
    // the suppliers are not loaded.
    if (archivio == nullptr) {
      ErroreTradotto(QStringLiteral("Archivio ") + nome + QStringLiteral(" non trovato"));
      return;
    }
  }
  TFormTrasfD finestra(tipoTrasf, modo);
  if (modo > 0) {
    // Must come before the assignments below: with live handlers, setting the year would call
    // ImpostaIntervalloPredefinito and replace the single number with the whole range.
    finestra.InEsecuzione = false;
    finestra.CheckBox1_DaNum->setChecked(true);
    finestra.CheckBox2_DaData->setChecked(false);
    finestra.SpinEdit1_DaNum->setValue(numero);
    finestra.SpinEdit2_AData->setValue(numero);
    finestra.SpinEdit4_Anno->setValue(anno);
    finestra.RadioGroup_Da->ImpostaItemIndex(serieOrigine);
    finestra.RadioGroupA->ImpostaItemIndex(serieDestinazione);
    // "tutti", so the named document is taken whether or not it has been transferred before.
    finestra.RadioGroup1->ImpostaItemIndex(0);
    finestra.RadioButton1_Tutti->setChecked(true);
    finestra.CheckBox3_Parz->setChecked(modo == 3);
    finestra.CheckBox_Apri->setChecked(true);
    // The constructor has already loaded the saved options. Clearing these keeps a stored habit,
    // such as grouping or adding to a document, from altering the run of one given document.
    for (QCheckBox* c : {finestra.CheckBox_PiuBol, finestra.CheckBox5, finestra.CheckBox4_Raggr,
                         finestra.CheckBox_Sudd1, finestra.CheckBox_Sudd2, finestra.CheckBox_cp,
                         finestra.CheckBox_Merce, finestra.CheckBox6_StCodScad,
                         finestra.CheckBox_Par, finestra.CheckBox_Agg})
      c->setChecked(false);
    // The handlers are muted, so visibility is brought up to date by hand before LeggiOpzioni
    // relies on it.
    finestra.ApplicaRegole();
    finestra.DateTimePicker3->setVisible(true);
    // Date and number both go by the working year here, in place of the active year that the
    // constructor may have used for the date.
    finestra.DateTimePicker3->setDate(DataLavoroQ());
    finestra.ProssimoNumeroDestinazione(AnnoLavoro);
    finestra.Esegui(false);
  } else {
    // The interactive start proposes the documents not yet transferred. This is set after
    // construction because the saved file does not hold this choice.
    finestra.RadioGroup1->ImpostaItemIndex(2);
    finestra.ApplicaRegole();
    platform::MostraModale(finestra);
  }
}

}  // namespace qo
