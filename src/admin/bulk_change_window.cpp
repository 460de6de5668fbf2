/*
 * Modal window that gathers the parameters of a quick change, runs it and reports the outcome. The
 * constructor builds the controls, fills the field lists and connects the signals; from then on
 * the choice handlers end in AggiornaVisibili, which derives what is shown from the current
 * choices. The radio group of modes and the tabs follow each other, with cambioPagina_ stopping
 * the echo. BitBtn1Click asks about key fields, has LeggiParametri copy the controls into one
 * structure, passes it to EseguiModificaRapida and turns the returned counts into a message.
 */
#include "admin/bulk_change_window.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/lire_euro.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/structure/structure_editor_window.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/values/field_queries.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_panel_services.h"
#include "registry/windows/search_groups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace qo {

namespace {

// Nine digits on either side of zero; one more than this still fits in an int, which the sum in
// SpinEdit4Exit relies on.
constexpr int MrNumeroMassimo = 999999999;

QString CaptionModificaRapida(const RecArchivio* archivio) {
  QString caption;
  PrefissoCaption(QStringLiteral("Modifica rapida dell'anagrafica ") + NomeVisArchivio(archivio),
                  caption);
  return caption;
}

// One sentence ending per mode, indexed by the values of ModoModificaRapida, so the order must
// follow that enum. The ending of the copy must keep the word "origine", which DescrizioneLog
// replaces with the chosen source field.
const char* const FineEtichettaMr[7] = {
    "il seguente valore",
    "un valore progressivo",
    "un valore causale",
    "il campo origine opportunamente modificato",
    "il risultato della seguente formula",
    "la sigla della regione di appartenenza.",
    "il risultato della sostituzione effettuata",
};

}  // namespace

// The order of the steps matters: controls, field lists, start values, signals, then one explicit
// refresh. Connecting late keeps the handlers from running while controls they use do not exist
// yet; the two calls at the end make up for the signals missed until then.
TFormArModR::TFormArModR(RecArchivio* archivio, QWidget* genitore)
    : FinestraModale(genitore, "FormArModR", CaptionModificaRapida(archivio)), archivio_(archivio) {
  using platform::CreaControllo;
  using platform::Elastico;
  using platform::LayoutColonna;
  using platform::LayoutModulo;
  using platform::LayoutRiga;
  MantieniGeometria();

  const auto numero = [this](const char* nome, int valore) {
    return platform::CreaCasellaNumero(this, nome, -MrNumeroMassimo, MrNumeroMassimo, valore);
  };
  const auto etichetta = [this](const char* nome, const QString& testo) {
    auto* l = CreaControllo<QLabel>(this, nome, testo);
    l->setWordWrap(true);
    return l;
  };

  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  ComboBox1->setMinimumWidth(260);
  SpeedButton1 = CreaControllo<QToolButton>(this, "SpeedButton1", QStringLiteral("..."));
  SpeedButton1->setToolTip(QStringLiteral("Visualizza tabella associata al campo"));
  Label_Archivio = CreaControllo<QLabel>(
      this, "Label_Archivio", QStringLiteral("dell'anagrafica ") + NomeVisArchivio(archivio));

  // The position of an item becomes p.modo, so the items follow ModoModificaRapida from MrCostante
  // on.
  QStringList modi = {QStringLiteral("Inserire un Valore Costante"),
                      QStringLiteral("Inserire un Numero, Progressivo, ..."),
                      QStringLiteral("Inserire un Numero Casuale"),
                      QStringLiteral("Copiare il contenuto di un Campo in un altro"),
                      QStringLiteral("Calcolare il contenuto di più Campi"),
                      QStringLiteral("Sostituisci ... nel Campo ")};
  // Region is the last mode, so leaving it out for registries laid out as articles does not shift
  // the others: the group has 6 items there and 7 elsewhere.
  if (archivio != nullptr && !archivio->DAT.TipoArchArticoliOk && archivio->TipoArc7 != AArticoli78)
    modi << QStringLiteral("Crea Regione dalla Provincia");
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1",
                                          QStringLiteral("Tipo di modifica del campo"), modi, 2);

  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  const char* const nomiPagine[7] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",
                                     "TabSheet5", "TabSheet6", "TabSheet7"};
  const char* const titoliPagine[7] = {"Costante", "Progressivo", "Casuale", "Copia",
                                       "Calcola",  "Sostituisci", "Regione"};
  const char* const nomiEtichette[7] = {"Label_Costante", "Label_Progressivo", "Label_Casuale",
                                        "Label_Copia",    "Label_Calcola",     "Label_Sostituisci",
                                        "Label_Regione"};
  // All seven pages are created, including the region page that may have no radio item. Tab index,
  // label index and mode are the same number, which the handlers depend on.
  for (int i = 0; i < 7; ++i) {
    TabSheet[std::size_t(i)] = CreaControllo<QWidget>(PageControl1, nomiPagine[i]);
    PageControl1->addTab(TabSheet[std::size_t(i)], QString::fromLatin1(titoliPagine[i]));
    LabelPagina[std::size_t(i)] = etichetta(nomiEtichette[i], QString());
  }

  // Constant.
  Edit_Costante = CreaControllo<QLineEdit>(this, "Edit_Costante");
  TabSheet[0]->setLayout(LayoutColonna({LabelPagina[0], Edit_Costante, Elastico{}}));

  // Progressive.
  RadioGroup2 = new platform::GruppoRadio(
      this, "RadioGroup2", QStringLiteral("Inserire ..."),
      {QStringLiteral("Numero Progressivo"), QStringLiteral("Codice a Barre"),
       QStringLiteral("Zeri Iniziali"), QStringLiteral("Codice Interno"),
       QStringLiteral("Identificatore Univoco UID")});
  SpinEdit1 = numero("SpinEdit1", 1);
  SpinEdit2 = numero("SpinEdit2", 1);
  // 0 asks for no padding. Up to 999 can be typed, but ZeriIniziali caps the value at the length
  // of the target field.
  SpinEdit3 = platform::CreaCasellaNumero(this, "SpinEdit3", 0, 999, 0);
  Label_Iniziale = CreaControllo<QLabel>(this, "Label_Iniziale", QStringLiteral("Numero iniziale"));
  Label_Incremento = CreaControllo<QLabel>(this, "Label_Incremento", QStringLiteral("Incremento"));
  Label_LunghezzaProg =
      CreaControllo<QLabel>(this, "Label_LunghezzaProg", QStringLiteral("Lunghezza minima"));
  TabSheet[1]->setLayout(
      LayoutColonna({LabelPagina[1],
                     LayoutRiga({RadioGroup2, LayoutModulo({{Label_Iniziale, SpinEdit1},
                                                            {Label_Incremento, SpinEdit2},
                                                            {Label_LunghezzaProg, SpinEdit3}})}),
                     Elastico{}}));

  // Random.
  SpinEdit5 = numero("SpinEdit5", 0);
  // SpinEdit5 is the lower end of the interval and SpinEdit4 the upper one, against the order of
  // their numbers.
  SpinEdit4 = numero("SpinEdit4", 0);
  SpinEdit6 = platform::CreaCasellaNumero(this, "SpinEdit6", 0, 999, 0);
  TabSheet[2]->setLayout(LayoutColonna(
      {LabelPagina[2],
       LayoutModulo(
           {{CreaControllo<QLabel>(this, "Label_Da", QStringLiteral("Da numero")), SpinEdit5},
            {CreaControllo<QLabel>(this, "Label_A", QStringLiteral("A numero")), SpinEdit4},
            {CreaControllo<QLabel>(this, "Label_LunghezzaCas", QStringLiteral("Lunghezza minima")),
             SpinEdit6}}),
       Elastico{}}));

  // Copy.
  ComboBox2 = CreaControllo<QComboBox>(this, "ComboBox2");
  // Copy kinds count from 1, so the index of an item plus 1 is p.tipoCopia: index 0 copies
  // everything, index 10 is kind 11, the table lookup. Moving an item changes what the engine does
  // with it.
  RadioGroup3 = new platform::GruppoRadio(
      this, "RadioGroup3", QStringLiteral("Tipo di copia"),
      {QStringLiteral("Copiare Tutto"), QStringLiteral("Copiare la Prima Parola"),
       QStringLiteral("Copiare l'Ultima Parola"), QStringLiteral("Trasferire la Prima Parola"),
       QStringLiteral("Trasferire l'Ultima Parola"),
       QStringLiteral("Aggiungere Prefisso e/o Suffisso"),
       QStringLiteral("Trasformare in Maiuscolo"), QStringLiteral("Trasformare in Minuscolo"),
       QStringLiteral("Trasformare in Minuscolo (tranne l'iniziale)"),
       QStringLiteral("Trasferire solo i numeri"), QStringLiteral("Decodifica Tabella")},
      2);
  RadioGroup3->ImpostaItemIndex(0);
  Label_Separatore = CreaControllo<QLabel>(this, "Label_Separatore",
                                           QStringLiteral("Carattere separatore parole"));
  Edit_Separatore = CreaControllo<QLineEdit>(this, "Edit_Separatore");
  Edit_Separatore->setMaximumWidth(60);
  Label_Prefisso = CreaControllo<QLabel>(this, "Label_Prefisso", QStringLiteral("Prefisso"));
  Edit_Prefisso = CreaControllo<QLineEdit>(this, "Edit_Prefisso");
  Label_Suffisso = CreaControllo<QLabel>(this, "Label_Suffisso", QStringLiteral("Suffisso"));
  Edit_Suffisso = CreaControllo<QLineEdit>(this, "Edit_Suffisso");
  CheckBox_Spazio =
      CreaControllo<QCheckBox>(this, "CheckBox_Spazio", QStringLiteral("Inserire spazio"));
  CheckBox_Spazio->setChecked(true);
  CheckBox_TogliSpazi = CreaControllo<QCheckBox>(
      this, "CheckBox_TogliSpazi", QStringLiteral("Togliere gli spazi dal campo modificato"));
  TabSheet[3]->setLayout(LayoutColonna(
      {LabelPagina[3],
       LayoutRiga({CreaControllo<QLabel>(this, "Label_Origine", QStringLiteral("Campo origine:")),
                   ComboBox2, Elastico{}}),
       RadioGroup3,
       LayoutRiga({Label_Separatore, Edit_Separatore, Label_Prefisso, Edit_Prefisso, Label_Suffisso,
                   Edit_Suffisso, CheckBox_Spazio}),
       CheckBox_TogliSpazi, Elastico{}}));

  // Formula.
  RadioButton1 = CreaControllo<QRadioButton>(this, "RadioButton1", QStringLiteral("Formula:"));
  QString lire;
  TestoLire(lire);
  RadioButton2 =
      CreaControllo<QRadioButton>(this, "RadioButton2", QStringLiteral("Convertire in ") + lire);
  Edit_Formula = CreaControllo<QLineEdit>(this, "Edit_Formula");
  Label_Formula = CreaControllo<QLabel>(
      this, "Label_Formula",
      QStringLiteral(
          "Usare: @nn  ( ) / * - + ^  SQRT SQR SIN COS ARCTAN LN LOG EXP FATT ABS PI POS"));
  Button_Campo = CreaControllo<QPushButton>(this, "Button_Campo", QStringLiteral("Campo"));
  Button_TabForm = CreaControllo<QPushButton>(this, "Button_TabForm", QStringLiteral("Formule"));
  Button_calc = CreaControllo<QPushButton>(this, "Button_calc", QStringLiteral("Calcolatrice"));
  Button_calc->setToolTip(QStringLiteral("Visualizza la calcolatrice"));
  CheckBox_Sost = CreaControllo<QCheckBox>(
      this, "CheckBox_Sost",
      QStringLiteral("Sostituire solo i campi dell'anagrafica senza calcolare il risultato"));
  TabSheet[4]->setLayout(LayoutColonna(
      {LabelPagina[4], LayoutRiga({RadioButton1, Edit_Formula, Button_Campo, Button_TabForm}),
       Label_Formula, CheckBox_Sost, LayoutRiga({RadioButton2, Elastico{}, Button_calc}),
       Elastico{}}));

  // Replace.
  Edit_Ricercare = CreaControllo<QLineEdit>(this, "Edit_Ricercare");
  Edit_Sostituire = CreaControllo<QLineEdit>(this, "Edit_Sostituire");
  TabSheet[5]->setLayout(LayoutColonna(
      {LabelPagina[5],
       LayoutModulo(
           {{CreaControllo<QLabel>(this, "Label_Ricercare", QStringLiteral("Ricercare")),
             Edit_Ricercare},
            {CreaControllo<QLabel>(this, "Label_SostituireCon", QStringLiteral("e sostituire con")),
             Edit_Sostituire}}),
       Elastico{}}));

  // Region.
  ComboBox3 = CreaControllo<QComboBox>(this, "ComboBox3");
  TabSheet[6]->setLayout(LayoutColonna(
      {LabelPagina[6],
       LayoutRiga({CreaControllo<QLabel>(this, "Label_Provincia",
                                         QStringLiteral("Campo contenente la provincia")),
                   ComboBox3, Elastico{}}),
       Elastico{}}));

  CheckBox_succ = CreaControllo<QCheckBox>(this, "CheckBox_succ");
  // CheckBox_succ has no text of its own: this flat button stands beside it as its caption, and
  // Label_succClick toggles the box.
  Label_succ = CreaControllo<QPushButton>(
      this, "Label_succ", QStringLiteral("Effettuare più modifiche in successione"));
  Label_succ->setFlat(true);
  ProgressBar1 = CreaControllo<QProgressBar>(this, "ProgressBar1");
  ProgressBar1->setVisible(false);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Modifica"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  auto* pannello = new QWidget(this);
  pannello->setObjectName(QStringLiteral("Panel1"));
  pannello->setLayout(
      LayoutRiga({CheckBox_succ, Label_succ, Elastico{}, ProgressBar1, BitBtn3, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);

  platform::LayoutFinestra(
      this, {LayoutRiga(
                 {CreaControllo<QLabel>(this, "Label_Campo", QStringLiteral("Campo da modificare")),
                  ComboBox1, SpeedButton1, Label_Archivio, Elastico{}}),
             RadioGroup1, PageControl1, pannello});

  // The field lists.
  const int n = NumeroCampiElencoModifica(archivio);
  // The empty first entry of the source and province lists stands for no field, as
  // PosizioneDaVoceElenco reads 0 from it. It also makes the combo index equal to the list
  // position in these two, whereas in ComboBox1 the index is the position less 1.
  ComboBox2->addItem(QString());
  ComboBox3->addItem(QString());
  for (int i = 1; i <= n; ++i) {
    const QString voce = VoceElencoCampi(archivio, i);
    ComboBox1->addItem(voce);
    ComboBox2->addItem(voce);
    ComboBox3->addItem(voce);
  }
  // The remembered value is a field index, so it is turned into a position in the present list;
  // the result is 0 when nothing is remembered or the field is not listed.
  const int ricordato =
      archivio != nullptr
          ? PosizioneElencoDaCampo(archivio, CampoModificaRapidaRicordato[std::size_t(
                                                 IndiceTipoModificaRapida(archivio->TipoArc7))])
          : 0;
  // Position 5 is index 4 here. With nothing remembered the last field is selected, and an empty
  // list gives -1, which leaves the combo box without a choice.
  ComboBox1->setCurrentIndex(ricordato > 0 ? ricordato - 1 : ComboBox1->count() - 1);
  ComboBox2->setCurrentIndex(0);
  // Field number 5 is looked up as the province. If the list does not hold it the position is 0,
  // which selects the empty entry.
  const int provincia = PosizioneElencoDaCampo(archivio, NumCampoAttivo(archivio, 5));
  ComboBox3->setCurrentIndex(provincia);

  // Counted once at opening for the guide sentences and the progress bar; the engine counts again
  // by itself at each run.
  selezionati_ = archivio != nullptr ? ContaSelezionati(archivio->PElemtr) : 0;
  CheckBox_Sost->setChecked(SoloSostituzioneModificaRapida);
  // While the conversion to lire is hidden RadioButton1 stays checked, so the page can only ask
  // for a formula.
  RadioButton2->setVisible(ComandiRiservatiOk);
  RadioButton1->setChecked(true);
  RadioGroup1->ImpostaItemIndex(0);
  RadioGroup2->ImpostaItemIndex(0);

  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, &TFormArModR::RadioGroup1Click);
  connect(RadioGroup2, &platform::GruppoRadio::Cliccato, this, &TFormArModR::RadioGroup2Click);
  // The copy kinds share RadioGroup2Click, which does nothing but refresh the visibility.
  connect(RadioGroup3, &platform::GruppoRadio::Cliccato, this, &TFormArModR::RadioGroup2Click);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFormArModR::PageChange);
  // The signal toggled comes both when RadioButton1 is switched on and when choosing RadioButton2
  // switches it off, so the second button needs no connection.
  connect(RadioButton1, &QRadioButton::toggled, this, &TFormArModR::RadioButton1Click);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFormArModR::ComboBox1Change);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormArModR::SpeedButton1Click);
  connect(Button_Campo, &QPushButton::clicked, this, &TFormArModR::Button_CampoClick);
  connect(Button_TabForm, &QPushButton::clicked, this, &TFormArModR::Button_TabFormClick);
  connect(Button_calc, &QPushButton::clicked, this, &TFormArModR::Button_calcClick);
  connect(SpinEdit4, &QSpinBox::editingFinished, this, &TFormArModR::SpinEdit4Exit);
  connect(Label_succ, &QPushButton::clicked, this, &TFormArModR::Label_succClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormArModR::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormArModR::BitBtn3Click);

  AggiornaEtichette();
  AggiornaVisibili();
}

bool TFormArModR::SoloSostituzione() const {
  return CheckBox_Sost->isChecked();
}

int TFormArModR::CampoScelto() const {
  // Reads the number back from the text of the entry: "07" followed by blanks and a name gives
  // position 7, which is then mapped to the field index. Without a selection the text is empty and
  // the result is 0.
  return CampoDaPosizioneElenco(archivio_, PosizioneDaVoceElenco(ComboBox1->currentText()));
}

// Rewrites the sentences of all seven pages, not just the visible one, because each names the
// target field. DescrizioneLog takes its text from these labels, so they have to be refreshed
// whenever the target changes, as ComboBox1Change does.
void TFormArModR::AggiornaEtichette() {
  QString guida = QStringLiteral("Inserisce nel campo \"") +
                  LeggiNomeCampo(archivio_, CampoScelto()) + QLatin1Char('"');
  // With nothing selected the singular wording is used as well.
  if (selezionati_ < 2)
    guida += QStringLiteral(" dell'elemento ricercato ");
  else
    guida += QStringLiteral(" dei ") + QString::number(selezionati_) +
             QStringLiteral(" elementi ricercati ");
  for (int i = 0; i < 7; ++i) {
    QString testo = guida + QString::fromUtf8(FineEtichettaMr[i]);
    if (i == MrCasuale) testo += QStringLiteral("\ncompreso fra i due numeri espressi di seguito");
    if (i == MrRegione)
      testo += QStringLiteral("\nQuesta viene creata in base al contenuto del campo Provincia.");
    LabelPagina[std::size_t(i)]->setText(testo);
  }
}

// Works out the controls that depend on a choice from the present state of the others and keeps no
// memory of its own, so handlers may call it in whatever order and as often as they need.
void TFormArModR::AggiornaVisibili() {
  // Hides the command while no valid field is chosen, so that a run is not started with field 0.
  BitBtn1->setVisible(CampoScelto() > 0);
  const int tipo = RadioGroup2->ItemIndex();
  Label_Iniziale->setVisible(tipo == MrNumeroProgressivo);
  SpinEdit1->setVisible(tipo == MrNumeroProgressivo);
  Label_Incremento->setVisible(tipo == MrNumeroProgressivo);
  SpinEdit2->setVisible(tipo == MrNumeroProgressivo);
  // Mirrors the engine, which pads progressive numbers, existing contents and internal codes but
  // neither barcodes nor identifiers.
  const bool lunghezza = tipo != MrCodiceBarre && tipo != MrIdentificatore;
  Label_LunghezzaProg->setVisible(lunghezza);
  SpinEdit3->setVisible(lunghezza);
  // Same numbering as p.tipoCopia. Kinds 2 to 5 split words and so need the separator; kind 6 is
  // the one that uses prefix, suffix and the blank between them.
  const int copia = RadioGroup3->ItemIndex() + 1;
  const bool separatore = copia >= 2 && copia <= 5;
  Label_Separatore->setVisible(separatore);
  Edit_Separatore->setVisible(separatore);
  // The casts give the braced list one element type; with labels, edits and a check box mixed the
  // loop would not compile.
  for (QWidget* w : {static_cast<QWidget*>(Label_Prefisso), static_cast<QWidget*>(Edit_Prefisso),
                     static_cast<QWidget*>(Label_Suffisso), static_cast<QWidget*>(Edit_Suffisso),
                     static_cast<QWidget*>(CheckBox_Spazio)})
    w->setVisible(copia == 6);
  const bool formula = RadioButton1->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Edit_Formula), static_cast<QWidget*>(Label_Formula),
                     static_cast<QWidget*>(Button_Campo), static_cast<QWidget*>(Button_TabForm),
                     static_cast<QWidget*>(CheckBox_Sost)})
    w->setVisible(formula);
}

void TFormArModR::RadioGroup1Click() {
  const int modo = RadioGroup1->ItemIndex();
  // setCurrentIndex emits currentChanged before it returns, so PageChange runs inside that call,
  // and the flag stops it from setting the radio group again. The page is left alone when it is
  // already the right one or no item is chosen.
  if (modo >= 0 && modo < PageControl1->count() && PageControl1->currentIndex() != modo) {
    cambioPagina_ = true;
    PageControl1->setCurrentIndex(modo);
    cambioPagina_ = false;
  }
  AggiornaVisibili();
}

void TFormArModR::RadioGroup2Click() {
  AggiornaVisibili();
}

void TFormArModR::RadioButton1Click() {
  AggiornaVisibili();
}

// Reached by a click on a tab and from within RadioGroup1Click. With a group of 6 items a click on
// tab 6 fails the test 6 < 6, so the run still uses the mode chosen before, whatever page is in
// front.
void TFormArModR::PageChange(int pagina) {
  // The region page has no radio item where the registry is laid out as articles: there the
  // mode stays as it was.
  if (!cambioPagina_ && pagina >= 0 && pagina < RadioGroup1->Conta())
    RadioGroup1->ImpostaItemIndex(pagina);
  AggiornaVisibili();
}

void TFormArModR::ComboBox1Change() {
  // The guide sentences quote the name of the field, and whether the field is valid decides if the
  // command button shows.
  AggiornaEtichette();
  AggiornaVisibili();
}

// Fills Edit_Costante with a value picked by the means that suits the target field. The two
// special fields are tested before the generic table and return after their own picker; the
// category field goes on to the table when there are no search groups.
void TFormArModR::SpeedButton1Click() {
  const int campo = CampoScelto();
  if (archivio_ == nullptr || campo < 1) return;
  const REC_DATILOC& d = archivio_->DAT;
  if (campo == d.iNcCatRic && EsistonoGruppiRicerca(archivio_->NUMARCH)) {
    // A result above 0 is taken as a choice made; the text itself comes from the global
    // PercorsoGruppoScelto, not from the return value.
    if (ScegliGruppoRicerca(archivio_->NUMARCH, archivio_->TipoArc7, true, false, true, false) > 0)
      Edit_Costante->setText(PercorsoGruppoScelto);
    return;
  }
  if (campo == d.iNcRegPnot) {
    QString conti;
    // The accounts are taken over only when the service returns true; otherwise the typed constant
    // stays.
    if (ServiziPannelli().ContiPrimaNotaFornitore(archivio_, Edit_Costante->text(), QString(),
                                                  conti))
      Edit_Costante->setText(conti);
    return;
  }
  const INF_CAMPI& c = archivio_->DatiCampi[std::size_t(campo)];
  // A field with no table has nothing to offer, so the click has no effect.
  if (c.NFTAB.trimmed().isEmpty()) return;
  QString scelto = Edit_Costante->text();
  ApriTabella(c.NomeCampo, QString(), c.NFTAB.trimmed() + QStringLiteral(".tab"), scelto,
              TipoCategoriaCampo(archivio_, campo, true), true, true,
              CampoCodiceScadenze(archivio_, campo), Edit_Costante->text());
  // TabellaConfermata is a global that tells how the table window ended, so it is read right after
  // the call; without the test a cancelled choice could replace the typed text.
  if (TabellaConfermata) Edit_Costante->setText(scelto);
}

void TFormArModR::Button_CampoClick() {
  // The choice comes back through this global, so it is cleared first: a window closed without a
  // choice could otherwise add the field of an earlier click.
  PosCampoScelto.clear();
  ModificaStrutturaArchivio(archivio_, 6);
  const QString numero = PosCampoScelto.trimmed();
  if (numero.isEmpty()) return;
  // Padded to two digits because RiferimentiFormula takes no shorter reference: field 7 is added
  // as "@07". It goes at the end of the formula, wherever the cursor stands.
  Edit_Formula->setText(Edit_Formula->text() + QLatin1Char('@') +
                        numero.rightJustified(2, QLatin1Char('0')));
}

void TFormArModR::Button_TabFormClick() {
  // The present formula is handed over as the starting choice and is replaced only if the table is
  // confirmed.
  QString scelto = Edit_Formula->text();
  ApriTabella(QStringLiteral("Formule"), QString(), QStringLiteral("TabFormlArModR.tab"), scelto,
              -1, true, true, false, Edit_Formula->text());
  if (TabellaConfermata) Edit_Formula->setText(scelto);
}

void TFormArModR::Button_calcClick() {
  ApriCalcolatrice(QString(), false);
}

void TFormArModR::SpinEdit4Exit() {
  // An upper end left at 0 moves to one above the lower end: with 100 as the lower end it becomes
  // 101, which avoids the engine's refusal of an inverted interval. The spin box holds the sum at
  // its own maximum.
  if (SpinEdit4->value() == 0) SpinEdit4->setValue(SpinEdit5->value() + 1);
}

void TFormArModR::Label_succClick() {
  CheckBox_succ->setChecked(!CheckBox_succ->isChecked());
}

void TFormArModR::BitBtn3Click() {
  ApriHelp(QStringLiteral("anagrafica\\modifica_rapida.html"));
}

// Takes a snapshot of all the pages, not just the one in use; the engine reads the members its
// mode needs. Texts are copied as typed, blanks included, and the trimming is left to the engine.
ParametriModificaRapida TFormArModR::LeggiParametri() const {
  ParametriModificaRapida p;
  p.modo = RadioGroup1->ItemIndex();
  p.campo = CampoScelto();
  // The empty first entry becomes 0, which the engine refuses with "Campo non definito" when the
  // copy is the mode in use.
  p.campoOrigine =
      CampoDaPosizioneElenco(archivio_, PosizioneDaVoceElenco(ComboBox2->currentText()));
  p.campoProvincia =
      CampoDaPosizioneElenco(archivio_, PosizioneDaVoceElenco(ComboBox3->currentText()));
  p.costante = Edit_Costante->text();
  p.tipoProgressivo = RadioGroup2->ItemIndex();
  p.numeroIniziale = SpinEdit1->value();
  p.incremento = SpinEdit2->value();
  p.lunghezzaMinima = SpinEdit3->value();
  p.daNumero = SpinEdit5->value();
  p.aNumero = SpinEdit4->value();
  p.lunghezzaMinimaCasuale = SpinEdit6->value();
  p.tipoCopia = RadioGroup3->ItemIndex() + 1;
  p.separatore = Edit_Separatore->text();
  p.prefisso = Edit_Prefisso->text();
  p.suffisso = Edit_Suffisso->text();
  p.inserireSpazio = CheckBox_Spazio->isChecked();
  p.togliSpazi = CheckBox_TogliSpazi->isChecked();
  // With neither button checked the result is -1, which ControllaParametriMr refuses when the mode
  // is the calculation.
  p.calcolo = RadioButton1->isChecked() ? 0 : RadioButton2->isChecked() ? 1 : -1;
  p.formula = Edit_Formula->text();
  p.soloSostituzione = CheckBox_Sost->isChecked();
  p.ricercare = Edit_Ricercare->text();
  p.sostituireCon = Edit_Sostituire->text();
  // The separator keeps this text from being empty, so a run started here writes its log line once
  // the checks are passed.
  p.testoLog = windowTitle() + QStringLiteral(" - ") + DescrizioneLog();
  return p;
}

QString TFormArModR::DescrizioneLog() const {
  const int modo = RadioGroup1->ItemIndex();
  // Keeps modo within the seven labels before it is used as an index.
  if (modo < 0 || modo > 6) return QString();
  const QString etichetta = LabelPagina[std::size_t(modo)]->text();
  switch (modo) {
    case MrCostante:
      return etichetta + QStringLiteral(" Costante: ") + Edit_Costante->text();
    case MrCopia: {
      QString testo = etichetta;
      // The generic word gives way to the chosen list entry in quotes, number and name, so the log
      // tells which field was copied.
      return testo.replace(QStringLiteral("origine"),
                           QLatin1Char('"') + ComboBox2->currentText() + QLatin1Char('"'));
    }
    case MrCalcola:
      return etichetta + QLatin1Char(' ') + Edit_Formula->text();
    case MrSostituisci:
      return etichetta + QStringLiteral(". Ricercare ") + Edit_Ricercare->text() +
             QStringLiteral(" e sostituire con ") + Edit_Sostituire->text();
    case MrRegione:
      // The log line then consists of the window title and the separator.
      return QString();
    default:
      return etichetta;
  }
}

// Asks before a field that identifies an element is overwritten. The registry kind decides which
// numbers are tested: 1 and 3 for articles, 1, 9 and 10 otherwise. The archive must not be null,
// which BitBtn1Click tests before calling.
bool TFormArModR::ConfermaCampoChiave() const {
  const int campo = CampoScelto();
  std::vector<std::pair<int, QString>> chiavi;
  if (archivio_->DAT.TipoArchArticoliOk || archivio_->TipoArc7 == AArticoli78) {
    chiavi = {{1, QStringLiteral("il Codice ") + NomeElementoArticoli()},
              {3, QStringLiteral("la Descrizione")}};
  } else {
    chiavi = {{1, QStringLiteral("la Ragione Sociale")},
              {9, QStringLiteral("la Partita IVA")},
              {10, QStringLiteral("il Codice Fiscale")}};
  }
  for (const auto& [numero, etichetta] : chiavi) {
    // The fixed number is translated into the field index used by this registry and only then
    // compared with the target. A result of 0 or less cannot match a field and is passed over.
    const int posizione = NumCampoAttivo(archivio_, numero);
    if (posizione > 0 && posizione == campo)
      return ConfermaConSuffisso(QStringLiteral("Sei sicuro di voler modificare "), etichetta);
  }
  return true;
}

void TFormArModR::BitBtn1Click() {
  if (archivio_ == nullptr || !ConfermaCampoChiave()) return;
  const ParametriModificaRapida p = LeggiParametri();
  // At least 1, because a QProgressBar whose minimum and maximum are both 0 shows a busy indicator
  // instead of a share of the work.
  ProgressBar1->setMaximum(std::max(selezionati_, 1));
  ProgressBar1->setValue(0);
  ProgressBar1->setVisible(true);
  int passo = 0;
  // The counter passo is captured by reference, which holds because the engine calls back only
  // while this call is running.
  UltimoEsito = EseguiModificaRapida(archivio_, p,
                                     [this, &passo] { AvanzaProgresso(*ProgressBar1, ++passo); });
  // The run was refused or the archive did not open. The window stays open with its entries, even
  // when CheckBox_succ is not ticked.
  if (!UltimoEsito.eseguita) {
    ProgressBar1->setVisible(false);
    return;
  }
  // Set by hand, as a run stopped after a formula error leaves the bar short of its end.
  ProgressBar1->setValue(ProgressBar1->maximum());
  QString messaggio = QStringLiteral("Trasformazione archivio terminata");
  // This line and the ones that follow are added only when there is something to report, so a run
  // without trouble shows the first sentence alone.
  if (UltimoEsito.erroriFormula > 0)
    messaggio += QStringLiteral("\nElementi non modificati per un errore nella formula: ") +
                 QString::number(UltimoEsito.erroriFormula);
  if (UltimoEsito.nonScritti > 0)
    messaggio += QStringLiteral("\nElementi che non è stato possibile salvare: ") +
                 QString::number(UltimoEsito.nonScritti);
  if (UltimoEsito.movimentiNonScritti > 0)
    messaggio += QStringLiteral("\nMovimenti di magazzino non registrati: ") +
                 QString::number(UltimoEsito.movimentiNonScritti);
  if (UltimoEsito.contatoreNonSalvato)
    messaggio += QStringLiteral("\nIl contatore dei codici a barre non è stato salvato");
  // Has to test the same four conditions as the lines above, so that a message carrying one of
  // them is shown as an error. A new kind of failure needs adding in both places.
  if (UltimoEsito.erroriFormula > 0 || UltimoEsito.nonScritti > 0 ||
      UltimoEsito.movimentiNonScritti > 0 || UltimoEsito.contatoreNonSalvato)
    MostraErrore(messaggio);
  else
    MostraTesto(messaggio);
  ProgressBar1->setVisible(false);
  // With CheckBox_succ ticked the window stays open for a further change over the same selection;
  // otherwise it closes as accepted, even if some elements failed.
  if (!CheckBox_succ->isChecked()) accept();
}

}  // namespace qo
