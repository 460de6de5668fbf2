/*
 * Runs the modal dialog in which the user sets the filters of a document summary.
 * ChiediDatiRiepilogo is the way in: it opens the window on initial data, and the constructor
 * builds the controls, connects them and loads the data with RiempiControlli. While the window is
 * open, AggiornaVisibilita derives what is shown from the state of the controls. OK reads them
 * back with LeggiControlli and has ConcludiSceltaRiepilogo turn them into scelta_ and opzioni_,
 * which ChiediDatiRiepilogo then passes to the caller and to the program's globals.
 */
#include "documents/summaries/summary_options_window.h"

#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/document_types.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/scroll_area.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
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

// The range has to be set before a value is loaded: a QSpinBox starts with a maximum of 99 and
// would cut larger numbers down to it.
QSpinBox* CasellaNumero(QWidget* genitore, const char* nome, int massimo) {
  auto* casella = CreaControllo<QSpinBox>(genitore, nome);
  casella->setRange(0, massimo);
  return casella;
}

QDateEdit* CasellaData(QWidget* genitore, const char* nome) {
  auto* data = CreaControllo<QDateEdit>(genitore, nome);
  data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  data->setCalendarPopup(true);
  return data;
}

// The position of a word is the value stored in the data, so the neutral choice must stay first:
// index 0 means no filter.
QStringList VociSiNo(const char* primo, const char* secondo, const char* terzo) {
  return {QString::fromUtf8(primo), QString::fromUtf8(secondo), QString::fromUtf8(terzo)};
}

}  // namespace

// The order matters here. The controls are created first, because the connected handlers use them
// through member pointers; the data is loaded last, so that the handlers already react to it.
TFormRiepDt::TFormRiepDt(const DatiFinestraRiepDt& dati, QWidget* genitore)
    : QDialog(genitore), dati_(dati) {
  setObjectName(QStringLiteral("FormRiepDt"));
  const QString titolo = TitoloRiepilogo(dati.Modo, dati.Tipo, false);
  setWindowTitle(titolo.isEmpty() ? QStringLiteral("Dati  Riepilogo") : PrefissoFinestre + titolo);
  const bool vendita = DocDiVendita(dati.Tipo);

  auto* periodo =
      CreaControllo<QGroupBox>(this, "GroupBox_Per", QStringLiteral(" Seleziona periodo "));
  RadioButton_tutti =
      CreaControllo<QRadioButton>(periodo, "RadioButton_tutti", QStringLiteral("tutti"));
  // This label and the other local ones have no member pointer. AggiornaVisibilita finds them by
  // object name, so a name changed here must be changed there too.
  auto* Label3 = CreaControllo<QLabel>(periodo, "Label3", QStringLiteral("Anno di riferimento"));
  SpinEdit3_Anno = CasellaNumero(periodo, "SpinEdit3_Anno", 2400);
  RadioButton1 = CreaControllo<QRadioButton>(periodo, "RadioButton1", QStringLiteral("da N."));
  SpinEdit1 = CasellaNumero(periodo, "SpinEdit1", NessunLimiteRiepilogo);
  auto* Label1 = CreaControllo<QLabel>(periodo, "Label1", QStringLiteral("a N."));
  SpinEdit2 = CasellaNumero(periodo, "SpinEdit2", NessunLimiteRiepilogo);
  RadioButton2 = CreaControllo<QRadioButton>(periodo, "RadioButton2", QStringLiteral("da data"));
  DateTimePicker1 = CasellaData(periodo, "DateTimePicker1");
  auto* Label2 = CreaControllo<QLabel>(periodo, "Label2", QStringLiteral("a data"));
  DateTimePicker2 = CasellaData(periodo, "DateTimePicker2");
  platform::LayoutFinestra(
      periodo, {LayoutRiga({RadioButton_tutti, Elastico{}, Label3, SpinEdit3_Anno}),
                LayoutRiga({RadioButton1, SpinEdit1, Label1, SpinEdit2, Elastico{}}),
                LayoutRiga({RadioButton2, DateTimePicker1, Label2, DateTimePicker2, Elastico{}})});

  // A series with a blank name is shown by its number counted from 1, so the one at index 0
  // becomes "Bollettario 1".
  QStringList serie;
  for (int i = 0; i < NumeroBollettari(dati.Tipo); ++i) {
    const QString nome = NomeBollettario(dati.Tipo, i).trimmed();
    serie << (nome.isEmpty() ? QStringLiteral("Bollettario %1").arg(i + 1) : nome);
  }
  // Keeps at least one entry, so that index 0 exists in both the radio group and the check list.
  if (serie.isEmpty()) serie << QStringLiteral("Bollettario 1");
  RadioGroup3 = new GruppoRadio(this, "RadioGroup3", QStringLiteral(" del Bollettario "), serie);
  CheckBox_PiuBol =
      CreaControllo<QCheckBox>(this, "CheckBox_PiuBol", QStringLiteral("Utilizza più bollettari"));
  CheckListBox_Boll = CreaControllo<QListWidget>(this, "CheckListBox_Boll");
  for (const QString& s : serie) {
    // Passing the list as parent inserts the item and gives the list its ownership. The check
    // state is set explicitly because a list item shows no check box until it has one.
    auto* voce = new QListWidgetItem(s, CheckListBox_Boll);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    voce->setCheckState(Qt::Unchecked);
  }
  CheckListBox_Boll->setMaximumHeight(110);

  RadioGroup1_St = new GruppoRadio(this, "RadioGroup1_St", QStringLiteral(" Stato "),
                                   VociSiNo("qualsiasi", "presente", "assente"));
  RadioGroup2 = new GruppoRadio(this, "RadioGroup2", CaptionStatoRiepilogo(dati.Tipo, 1),
                                VociSiNo("tutti", "Si", "No"));
  RadioGroup4 = new GruppoRadio(this, "RadioGroup4", CaptionStatoRiepilogo(dati.Tipo, 2),
                                VociSiNo("tutti", "Si", "No"));
  // These two titles replace the ones CaptionStatoRiepilogo gave above, so they must come after
  // the groups are created.
  if (dati.Tipo == 2) RadioGroup4->setTitle(QStringLiteral(" Accettati "));
  if (dati.Tipo == 3) RadioGroup2->setTitle(QStringLiteral(" Ultimati "));

  auto* GroupBox1 =
      CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral("Seleziona i documenti ... "));
  CheckBox1_su1 =
      CreaControllo<QCheckBox>(GroupBox1, "CheckBox1_su1", QStringLiteral("che contengono"));
  ComboBox_Tp_su1 = CreaControllo<QComboBox>(GroupBox1, "ComboBox_Tp_su1");
  // The item's index doubles as the field number given to NomeCampoFiltroDoc and is what
  // CampoRicerca1 stores. Items must therefore be added in number order, without gaps or sorting.
  for (int n = 0; n <= 51; ++n) ComboBox_Tp_su1->addItem(NomeCampoFiltroDoc(n));
  ComboBox_Val_su1 = CreaControllo<QComboBox>(GroupBox1, "ComboBox_Val_su1");
  // Free text has to be possible: the search value is read from the edit text, and its change
  // signal drives the check box beside it.
  ComboBox_Val_su1->setEditable(true);
  ComboBox_Val_su1->setMinimumWidth(200);
  CheckBox_Ug1 = CreaControllo<QCheckBox>(GroupBox1, "CheckBox_Ug1", QStringLiteral("="));
  CheckBox_Non1 = CreaControllo<QCheckBox>(GroupBox1, "CheckBox_Non1", QStringLiteral("non"));
  Button_Ric = CreaControllo<QPushButton>(GroupBox1, "Button_Ric", QStringLiteral("..."));
  Button_Ric->setToolTip(vendita ? QStringLiteral("Ricerca Cliente")
                                 : QStringLiteral("Ricerca Fornitore"));
  CheckBox_CliFor = CreaControllo<QCheckBox>(
      GroupBox1, "CheckBox_CliFor",
      vendita ? QStringLiteral("del Cliente") : QStringLiteral("del Fornitore"));
  Label_CliFor = CreaControllo<QLabel>(GroupBox1, "Label_CliFor");
  platform::LayoutFinestra(GroupBox1, {LayoutRiga({ComboBox_Tp_su1, CheckBox1_su1, CheckBox_Non1,
                                                   CheckBox_Ug1, ComboBox_Val_su1, Button_Ric}),
                                       LayoutRiga({CheckBox_CliFor, Label_CliFor, Elastico{}})});

  auto* pagine = CreaControllo<QTabWidget>(this, "PageControl1");
  // Created without a parent because addTab below hands it to the tab widget, which then owns it
  // along with the controls inside.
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
  // This group has six choices where its neighbours have three, so its stored index runs from 0 to
  // 5.
  RadioGroup_FtPa =
      new GruppoRadio(altri, "RadioGroup_FtPa", QStringLiteral("Fatture Elettroniche "),
                      {QStringLiteral("tutte"), QStringLiteral("Si"), QStringLiteral("No"),
                       QStringLiteral("PA"), QStringLiteral("B2B"), QStringLiteral("nd")},
                      3);
  RadioGroup_NoteCred =
      new GruppoRadio(altri, "RadioGroup_NoteCred",
                      (dati.Tipo == 2 || dati.Tipo == 6) ? QStringLiteral(" DdT di Reso ")
                                                         : QStringLiteral(" Note di Credito "),
                      VociSiNo("tutti", "Si", "No"));
  CheckBox4 = CreaControllo<QCheckBox>(altri, "CheckBox4", QStringLiteral("Altri ..."));
  // The two buttons share a parent, so Qt lets at most one be checked. With neither checked the
  // payment filter reads as 0.
  RadioButton3 = CreaControllo<QRadioButton>(
      altri, "RadioButton3", vendita ? QStringLiteral("Incassati") : QStringLiteral("Pagati"));
  RadioButton4 = CreaControllo<QRadioButton>(
      altri, "RadioButton4",
      vendita ? QStringLiteral("NON incassati") : QStringLiteral("NON pagati"));
  auto* Label6 = CreaControllo<QLabel>(altri, "Label6", QStringLiteral("nel periodo dal "));
  DateTimePicker3 = CasellaData(altri, "DateTimePicker3");
  auto* Label5 = CreaControllo<QLabel>(altri, "Label5", QStringLiteral("al"));
  DateTimePicker4 = CasellaData(altri, "DateTimePicker4");
  platform::LayoutFinestra(
      altri, {LayoutRiga({RadioGroup_St, RadioGroup_Pdf, RadioGroup_Mail, RadioGroup_pec}),
              LayoutRiga({RadioGroup_FtPa, RadioGroup_NoteCred, Elastico{}}),
              LayoutRiga({CheckBox4, RadioButton3, RadioButton4, Label6, DateTimePicker3, Label5,
                          DateTimePicker4, Elastico{}}),
              Elastico{}});
  pagine->addTab(altri, QStringLiteral("Altri Filtri"));

  CheckBox_IVA = CreaControllo<QCheckBox>(this, "CheckBox_IVA", QStringLiteral("IVA"));
  CheckBox_InSucc = CreaControllo<QCheckBox>(this, "CheckBox_InSucc",
                                             QStringLiteral("Più ricerche in successione"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));

  // The choices scroll on a small screen; the buttons stay in sight below them.
  auto* scelte = new QWidget(this);
  platform::LayoutFinestra(
      scelte,
      {LayoutRiga({periodo, LayoutColonna({RadioGroup3, CheckBox_PiuBol, CheckListBox_Boll})}),
       LayoutRiga({RadioGroup1_St, RadioGroup2, RadioGroup4}), GroupBox1, pagine});
  platform::LayoutFinestra(
      this, {static_cast<QWidget*>(platform::AreaScorrevole(this, "ScrollBox_Scelte", scelte)),
             LayoutRiga({CheckBox_IVA, CheckBox_InSucc, Elastico{}, BitBtn1, BitBtn2})});

  // Moving from one button to another fires toggled twice, once for each button. The handler works
  // the whole state out again from the controls, so the last run decides.
  for (QRadioButton* r : {RadioButton_tutti, RadioButton1, RadioButton2})
    connect(r, &QRadioButton::toggled, this, [this] { AggiornaVisibilita(); });
  connect(CheckBox_PiuBol, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(CheckBox4, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(RadioButton3, &QRadioButton::toggled, this, [this] { AggiornaVisibilita(); });
  connect(RadioButton4, &QRadioButton::toggled, this, [this] { AggiornaVisibilita(); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { AggiornaVisibilita(); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { AggiornaVisibilita(); });
  // Typing a value switches the text search on and clearing it switches it off; blanks count as
  // empty. With a search on, the range starts from number 1, so that earlier documents are not
  // left out.
  connect(ComboBox_Val_su1, &QComboBox::editTextChanged, this, [this](const QString& testo) {
    CheckBox1_su1->setChecked(!testo.trimmed().isEmpty());
    if (CheckBox1_su1->isChecked()) SpinEdit1->setValue(1);
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormRiepDt::BitBtn1Click);
  connect(Button_Ric, &QPushButton::clicked, this, &TFormRiepDt::Button_RicClick);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

  RiempiControlli(dati);
}

// Setting a control can fire the handlers connected in the constructor, so later lines may correct
// what an earlier one caused. Fields are paired with controls exactly as in LeggiControlli; a
// filter added to one method needs its counterpart in the other.
void TFormRiepDt::RiempiControlli(const DatiFinestraRiepDt& d) {
  RadioButton_tutti->setChecked(d.Intervallo == 0);
  RadioButton1->setChecked(d.Intervallo == 1);
  RadioButton2->setChecked(d.Intervallo == 2);
  SpinEdit3_Anno->setValue(d.Anno);
  SpinEdit1->setValue(d.DaNumero);
  SpinEdit2->setValue(d.ANumero);
  DateTimePicker1->setDate(d.DaData);
  DateTimePicker2->setDate(d.AData);
  RadioGroup3->ImpostaItemIndex(d.Bollettario);
  CheckBox_PiuBol->setChecked(d.PiuBollettari);
  // The string holds one letter for each series, in list order. With "SN" and three series the
  // first is ticked; the third lies beyond the string and stays clear, which is why the length is
  // tested before the index is used.
  for (int i = 0; i < CheckListBox_Boll->count(); ++i)
    CheckListBox_Boll->item(i)->setCheckState(
        i < d.BollettariSpuntati.size() && d.BollettariSpuntati[i] == u'S' ? Qt::Checked
                                                                           : Qt::Unchecked);
  RadioGroup1_St->ImpostaItemIndex(d.Stato);
  RadioGroup2->ImpostaItemIndex(d.Incassati);
  RadioGroup4->ImpostaItemIndex(d.Contabilizzati);
  CheckBox1_su1->setChecked(d.Ricerca1);
  ComboBox_Tp_su1->setCurrentIndex(d.CampoRicerca1);
  ComboBox_Val_su1->setEditText(d.ValoreRicerca1);
  // Set a second time because setEditText runs the handler that ticks or clears this box according
  // to the text. Without this line the stored value would be lost whenever the two disagree.
  CheckBox1_su1->setChecked(d.Ricerca1);
  CheckBox_Ug1->setChecked(d.Uguale1);
  CheckBox_Non1->setChecked(d.Non1);
  // No control holds the party's code, only its name is displayed, so the code travels in dati_.
  dati_.CodiceCliFor = d.CodiceCliFor;
  Label_CliFor->setText(d.NomeCliFor);
  // Without a name to display the box is hidden by AggiornaVisibilita, so it must not stay ticked
  // either.
  CheckBox_CliFor->setChecked(d.CliFor && !d.NomeCliFor.trimmed().isEmpty());
  RadioGroup_St->ImpostaItemIndex(d.Stampati);
  RadioGroup_Pdf->ImpostaItemIndex(d.Pdf);
  RadioGroup_Mail->ImpostaItemIndex(d.Mail);
  RadioGroup_pec->ImpostaItemIndex(d.Pec);
  RadioGroup_FtPa->ImpostaItemIndex(d.FattureElettroniche);
  RadioGroup_NoteCred->ImpostaItemIndex(d.NoteCredito);
  CheckBox_IVA->setChecked(d.Iva);
  CheckBox4->setChecked(d.AltriIncassi);
  RadioButton3->setChecked(d.FiltroIncasso == 1);
  RadioButton4->setChecked(d.FiltroIncasso == 2);
  DateTimePicker3->setDate(d.IncassoDa);
  DateTimePicker4->setDate(d.IncassoA);
  CheckBox_InSucc->setChecked(d.InSuccessione);
  // Called explicitly because Qt signals fire on a change alone: values equal to the current ones,
  // and the label's text, would otherwise leave the visibility out of date.
  AggiornaVisibilita();
}

// Starts from dati_, so what has no control, such as the type, the mode and the party's code,
// reaches the result unchanged.
DatiFinestraRiepDt TFormRiepDt::LeggiControlli() const {
  DatiFinestraRiepDt d = dati_;
  d.Intervallo = RadioButton1->isChecked() ? 1 : RadioButton2->isChecked() ? 2 : 0;
  d.Anno = SpinEdit3_Anno->value();
  d.DaNumero = SpinEdit1->value();
  d.ANumero = SpinEdit2->value();
  d.DaData = DateTimePicker1->date();
  d.AData = DateTimePicker2->date();
  // A group with nothing selected may report a negative index; it is read as 0, the first choice.
  // The same guard is used on the other groups and on the field list.
  d.Bollettario = std::max(RadioGroup3->ItemIndex(), 0);
  d.PiuBollettari = CheckBox_PiuBol->isChecked();
  d.BollettariSpuntati.clear();
  // Writes the letters in the form RiempiControlli reads: three series with the second ticked give
  // "NSN".
  for (int i = 0; i < CheckListBox_Boll->count(); ++i)
    d.BollettariSpuntati += CheckListBox_Boll->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  d.Stato = std::max(RadioGroup1_St->ItemIndex(), 0);
  d.Incassati = std::max(RadioGroup2->ItemIndex(), 0);
  d.Contabilizzati = std::max(RadioGroup4->ItemIndex(), 0);
  // A hidden box counts as not ticked, so an option the user can't see has no effect. isHidden is
  // used and not isVisible, because isVisible is also false when the window itself or the tab page
  // around the control is not showing.
  d.Ricerca1 = CheckBox1_su1->isChecked() && !CheckBox1_su1->isHidden();
  d.CampoRicerca1 = std::max(ComboBox_Tp_su1->currentIndex(), 0);
  d.ValoreRicerca1 = ComboBox_Val_su1->currentText();
  d.Uguale1 = CheckBox_Ug1->isChecked();
  d.Non1 = CheckBox_Non1->isChecked();
  d.CliFor = CheckBox_CliFor->isChecked() && !CheckBox_CliFor->isHidden();
  d.NomeCliFor = Label_CliFor->text();
  d.Stampati = std::max(RadioGroup_St->ItemIndex(), 0);
  d.Pdf = std::max(RadioGroup_Pdf->ItemIndex(), 0);
  d.Mail = std::max(RadioGroup_Mail->ItemIndex(), 0);
  d.Pec = std::max(RadioGroup_pec->ItemIndex(), 0);
  d.FattureElettroniche = std::max(RadioGroup_FtPa->ItemIndex(), 0);
  d.NoteCredito = std::max(RadioGroup_NoteCred->ItemIndex(), 0);
  d.Iva = CheckBox_IVA->isChecked();
  // This box sits on a tab page; a test with isVisible would drop the filter whenever the page is
  // not the one in front.
  d.AltriIncassi = CheckBox4->isChecked() && !CheckBox4->isHidden();
  d.FiltroIncasso = RadioButton3->isChecked() ? 1 : RadioButton4->isChecked() ? 2 : 0;
  d.IncassoDa = DateTimePicker3->date();
  d.IncassoA = DateTimePicker4->date();
  d.InSuccessione = CheckBox_InSucc->isChecked();
  return d;
}

// Depends on nothing but the controls and dati_, so it can be called at any time and as often as
// needed. The date controls are set before their labels, which copy the state from them. It also
// disables OK for a reversed number range: 5 to 5 is accepted, 6 to 5 is not.
void TFormRiepDt::AggiornaVisibilita() {
  const bool numeri = RadioButton1->isChecked();
  const bool date = RadioButton2->isChecked();
  // The year goes with the number range and with "tutti"; a date range already carries its years.
  SpinEdit3_Anno->setVisible(!date);
  SpinEdit1->setVisible(numeri);
  SpinEdit2->setVisible(numeri);
  DateTimePicker1->setVisible(date);
  DateTimePicker2->setVisible(date);
  // Gives null when no label has that name, hence the test before each use.
  const auto etichetta = [this](const char* nome) {
    return findChild<QLabel*>(QLatin1String(nome));
  };
  if (QLabel* l = etichetta("Label3")) l->setVisible(!date);
  if (QLabel* l = etichetta("Label1")) l->setVisible(numeri);
  if (QLabel* l = etichetta("Label2")) l->setVisible(date);
  // With one series there is nothing to choose and the three controls disappear. With more, the
  // single choice and the check list take turns, depending on CheckBox_PiuBol.
  const bool piuSerie = CheckListBox_Boll->count() > 1;
  CheckBox_PiuBol->setVisible(piuSerie);
  CheckListBox_Boll->setVisible(piuSerie && CheckBox_PiuBol->isChecked());
  RadioGroup3->setVisible(piuSerie && !CheckBox_PiuBol->isChecked());
  // Types 1 and 5 are the sales and purchase invoices, in the order VociTipiDocumento lists them;
  // 2 and 6 are the DdT of the two sides.
  const bool fatture = dati_.Tipo == 1 || dati_.Tipo == 5;
  RadioGroup_FtPa->setVisible(fatture);
  RadioGroup_NoteCred->setVisible(fatture || dati_.Tipo == 2 || dati_.Tipo == 6);
  const bool altri = fatture && dati_.Modo == RiepilogoDocumenti;
  CheckBox4->setVisible(altri);
  RadioButton3->setVisible(altri && CheckBox4->isChecked());
  RadioButton4->setVisible(altri && CheckBox4->isChecked());
  const bool altriVisibili = altri && CheckBox4->isChecked();
  // Paid documents are filtered by a period and need both dates. Unpaid ones need the second date
  // alone, whose label then changes from "al" to "prima del".
  DateTimePicker3->setVisible(altriVisibili && RadioButton3->isChecked());
  DateTimePicker4->setVisible(altriVisibili &&
                              (RadioButton3->isChecked() || RadioButton4->isChecked()));
  // isHidden gives the state just set even while the window is not yet on screen, as during the
  // call from the constructor.
  if (QLabel* l = etichetta("Label6")) l->setVisible(!DateTimePicker3->isHidden());
  if (QLabel* l = etichetta("Label5")) {
    l->setVisible(!DateTimePicker4->isHidden());
    l->setText(RadioButton3->isChecked() ? QStringLiteral("al") : QStringLiteral("prima del"));
  }
  CheckBox_InSucc->setVisible(dati_.Modo == RiepilogoDocumenti);
  CheckBox_CliFor->setVisible(!Label_CliFor->text().trimmed().isEmpty());
  // OK only for a range that selects something.
  BitBtn1->setEnabled(!(numeri && SpinEdit2->value() < SpinEdit1->value()));
}

// Looks the party up among customers for a sales type and among suppliers otherwise, starting from
// the text already typed. Leaving the search without a choice changes nothing in the window.
void TFormRiepDt::Button_RicClick() {
  RecArchivio* archivio = DocDiVendita(dati_.Tipo) ? ArchivioClienti : ArchivioFornitori;
  if (archivio == nullptr) return;
  QString scelto;
  // Both conditions are needed: the choice must be confirmed, and the element pointer is
  // dereferenced just below.
  if (!ScegliElementoArchivio(1, archivio, ComboBox_Val_su1->currentText(), scelto, false) ||
      archivio->PElemtr == nullptr)
    return;
  // The code and the name are stored together so that they describe the same party: LeggiControlli
  // takes the first from dati_ and the second from the label.
  dati_.CodiceCliFor = archivio->PElemtr->CodiceInt;
  Label_CliFor->setText(scelto);
  CheckBox_CliFor->setChecked(!scelto.trimmed().isEmpty());
  // A party chosen lists all its documents: the range starts from the first number.
  if (CheckBox_CliFor->isChecked()) SpinEdit1->setValue(1);
  // Neither the label nor CheckBox_CliFor is connected to the visibility handler, so the box would
  // stay hidden after a first choice without this call.
  AggiornaVisibilita();
}

// An empty text from ConcludiSceltaRiepilogo means that the choice is valid. The dialog is
// accepted in that case alone, so a caller that sees Accepted can rely on scelta_ and opzioni_
// having been filled.
void TFormRiepDt::BitBtn1Click() {
  const QString errore = ConcludiSceltaRiepilogo(LeggiControlli(), scelta_, opzioni_);
  if (!errore.isEmpty()) {
    ErroreTradotto(errore);
    return;  // the dialog stays open for the range to be mended
  }
  accept();
}

// Returns true when a choice was made and the program's current year and series now follow it.
// After a cancel, scelta holds default values with the active year at both ends, and the globals
// assigned below are as they were.
bool ChiediDatiRiepilogo(int modo, SceltaRiepilogo& scelta) {
  scelta = SceltaRiepilogo();
  scelta.AnnoDa = scelta.AnnoA = AnnoDocAttivo;
  TFormRiepDt finestra(DatiRiepDtIniziali(modo));
  if (platform::MostraModale(finestra) != QDialog::Accepted) return false;
  scelta = finestra.Scelta();
  OpzioniRiep = finestra.Opzioni();
  // Protects the access to the first letter further down. At this point OpzioniRiep has already
  // been replaced, while the active year and series have not.
  if (scelta.Bollettari.isEmpty()) return false;
  AnnoDocAttivo = scelta.AnnoDa;
  // The first letter selects the current series: 'A' gives 0 and 'C' gives 2, with the result
  // limited to 0 to 11, that is 'A' to 'L'. Further chosen letters remain in scelta for the
  // caller.
  ImpostaBollettario(LimitaValore(scelta.Bollettari[0].unicode() - u'A', 0, 11));
  return true;
}

}  // namespace qo
