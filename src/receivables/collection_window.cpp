/*
 * Runs the dialog in which the user confirms, edits or cancels a collection or payment. The
 * constructor builds the controls and their connections, Prepara fills them from the request and
 * the proposals, and ApplicaVisibilita derives from the current ticks what is shown and enabled,
 * so it has to run again when that state changes. Due dates, amount and the choice between
 * settlement and part payment are tied together by the Scadenze list: selecting rows recalculates
 * the other two. A confirmation passes through ControllaConferma, and Dati then copies the
 * controls into the plain record that the posting code takes.
 */
#include "receivables/collection_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/posting.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/window_helpers.h"
#include "receivables/due_date_choice.h"
#include "receivables/due_date_entries.h"
#include "receivables/due_date_files.h"
#include "receivables/due_date_register.h"
#include "receivables/payment_types.h"
#include "receivables/receipt.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace qo {

namespace {

// The order is that of the texts given to ImpostaRiga for the heading and for each due date, so a
// column added here has to be added there in the same place. NumColScad stays last because its
// value, 9 here, is the grid's column count.
enum ColonnaScad {
  ColScadRata,
  ColScadGiorno,
  ColScadData,
  ColScadImporto,
  ColScadPagato,
  ColScadDescr,
  ColScadTipo,
  ColScadDataPag,
  ColScadNote,
  NumColScad
};

// Appended to the instalment cell of a selected due date, as in "2/3 ###". The selection itself is
// kept in Scadenze and is not read back from this text.
const QString Segno = QStringLiteral(" ###");

// The first "[...]" part of a code description read as an amount; 0 when none or no number.
double ImportoTraParentesi(const QString& descrizione) {
  // "Bollo [2] fisso" gives 2. The closing bracket is searched for after the opening one, so a
  // stray "]" earlier in the text is passed over.
  const qsizetype a = descrizione.indexOf(QLatin1Char('['));
  const qsizetype c = descrizione.indexOf(QLatin1Char(']'), a + 1);
  if (a < 0 || c < 0) return 0;
  bool errore = false;
  const double v = ConvertiRealeFlag(descrizione.mid(a + 1, c - a - 1), CodFormatoImporti, errore);
  return errore ? 0 : v;
}

// Removes the same part that ImportoTraParentesi reads, so that a label shows the description
// without its amount. Blanks on both sides remain, later brackets are kept, and a text with no
// complete pair comes back as it is.
QString SenzaPrimaParentesi(const QString& descrizione) {
  const qsizetype a = descrizione.indexOf(QLatin1Char('['));
  const qsizetype c = descrizione.indexOf(QLatin1Char(']'), a + 1);
  if (a < 0 || c < 0) return descrizione;
  return descrizione.left(a) + descrizione.mid(c + 1);
}

int NumeroContoCombo(const QComboBox* combo) {
  return ConvertiIntero(NumeroDaVoceConto(combo->currentText()));
}

QString DescrizioneConto(const QComboBox* combo) {
  return TestoDopoPrefisso(combo->currentText());
}

}  // namespace

// Only builds the window: no document data is read here, so Prepara has to be called before it is
// used. The captions follow incasso, while annulla and multiplo are just stored and take effect in
// Prepara, ApplicaVisibilita and the checks.
TFormIncDoc::TFormIncDoc(QWidget* genitore, bool incasso, bool annulla, bool multiplo)
    : FinestraModale(genitore, "TFormIncDoc", QStringLiteral("Incasso Documento")),
      Incasso(incasso),
      Annulla(annulla),
      Multiplo(multiplo) {
  using platform::CreaControllo;
  const QString parola = incasso ? QStringLiteral("Incasso") : QStringLiteral("Pagamento");
  const auto etichetta = [this](const char* nome, const QString& testo = QString()) {
    return CreaControllo<QLabel>(this, nome, testo);
  };
  Label1 = etichetta("Label1");
  Edit1 = CreaControllo<QLineEdit>(this, "Edit1");
  Label3 = etichetta("Label3");
  Label3->setToolTip(QStringLiteral("Viene riportata come data d'incasso"));
  // A label has no clicked signal, so the press on the date is caught in eventFilter instead.
  Label3->installEventFilter(this);
  Label4 = etichetta("Label4");
  Label9 = etichetta("Label9");
  Label5 = etichetta("Label5", QStringLiteral("Data ") + parola);
  Label6 = etichetta(
      "Label6", incasso ? QStringLiteral("Importo Incassato") : QStringLiteral("Importo Pagato"));
  Label8 = etichetta("Label8",
                     incasso ? QStringLiteral("Incassato con:") : QStringLiteral("Pagato con:"));
  Edit2 = CreaControllo<QLineEdit>(this, "Edit2");
  DateTimePicker1 = platform::CreaCampoData(this, "DateTimePicker1");
  Button_calc = CreaControllo<QPushButton>(this, "Button_calc", QStringLiteral("Calc."));
  Button_DtOggi = CreaControllo<QPushButton>(this, "Button_DtOggi", QStringLiteral("Oggi"));
  RadioButton1_Saldo =
      CreaControllo<QRadioButton>(this, "RadioButton1_Saldo", QStringLiteral("a Saldo"));
  RadioButton2_Acc =
      CreaControllo<QRadioButton>(this, "RadioButton2_Acc", QStringLiteral("in Acconto"));
  Edit3 = CreaControllo<QLineEdit>(this, "Edit3");
  Button1 = CreaControllo<QPushButton>(this, "Button1", QStringLiteral("Scegli"));
  CheckBox_sc = CreaControllo<QCheckBox>(this, "CheckBox_sc", QStringLiteral("Auto"));
  CheckBox_sc->setToolTip(QStringLiteral("Indica che ogni volta che si effettua un ") + parola +
                          QStringLiteral(" viene fatto scegliere il tipo di ") + parola);
  SpeedButton1 = CreaControllo<QPushButton>(this, "SpeedButton1", QStringLiteral("Lire"));
  SpeedButton1->setToolTip(QStringLiteral("Converte gli importi in Lire"));
  SpeedButton2 = CreaControllo<QPushButton>(this, "SpeedButton2", QStringLiteral("Euro"));
  SpeedButton2->setToolTip(QStringLiteral("Converte gli importi in Euro"));
  CheckBox3_AggEstc = CreaControllo<QCheckBox>(this, "CheckBox3_AggEstc",
                                               QStringLiteral("Aggiorna estratto conto"));
  CheckBox_Segn = CreaControllo<QCheckBox>(this, "CheckBox_Segn", QStringLiteral(">"));
  RadioGroup_simp =
      CreaControllo<QGroupBox>(this, "RadioGroup_simp", QStringLiteral(" indicare negli e/c "));
  RadioGroup_simp->setToolTip(
      QStringLiteral("Consente di scegliere se indicare nell'e/c l’importo totale ") +
      (incasso ? QStringLiteral("Incassato") : QStringLiteral("Pagato")) +
      QStringLiteral(" o suddividerlo per ogni documento"));
  RadioButton_Tot = CreaControllo<QRadioButton>(RadioGroup_simp, "RadioButton_Tot",
                                                QStringLiteral("l’importo totale"));
  RadioButton_Doc = CreaControllo<QRadioButton>(RadioGroup_simp, "RadioButton_Doc",
                                                QStringLiteral("l’importo di ogni documento"));
  RadioGroup_simp->setLayout(platform::LayoutColonna({RadioButton_Tot, RadioButton_Doc}));
  const QString laParola = incasso ? QStringLiteral("l'incasso") : QStringLiteral("il pagamento");
  CheckBox4 = CreaControllo<QCheckBox>(this, "CheckBox4",
                                       QStringLiteral("Raggruppare in un'unica registrazione ") +
                                           laParola + QStringLiteral(" multiplo"));
  CheckBox4->setToolTip(QStringLiteral("Indica se raggruppare in un'unica registrazione ") +
                        laParola + QStringLiteral(" multiplo"));
  CheckBox_pn1 =
      CreaControllo<QCheckBox>(this, "CheckBox_pn1", QStringLiteral("Aggiorna prima nota"));
  ComboBox_pn1 = CreaControllo<QComboBox>(this, "ComboBox_pn1");
  Edit_pn1 = CreaControllo<QLineEdit>(this, "Edit_pn1");
  BitBtn_pn1 = CreaControllo<QPushButton>(this, "BitBtn_pn1", QStringLiteral("..."));
  Edit2_pn1 = CreaControllo<QLineEdit>(this, "Edit2_pn1");
  Edit2_pn1->setToolTip(QStringLiteral("Importo per la prima nota"));
  Label_cod1 = etichetta("Label_cod1");
  CheckBox_pn2 = CreaControllo<QCheckBox>(this, "CheckBox_pn2", QStringLiteral("Conto 2°"));
  ComboBox_pn2 = CreaControllo<QComboBox>(this, "ComboBox_pn2");
  Edit_pn2 = CreaControllo<QLineEdit>(this, "Edit_pn2");
  BitBtn_pn2 = CreaControllo<QPushButton>(this, "BitBtn_pn2", QStringLiteral("..."));
  Cb_Edit2_pn2 = CreaControllo<QComboBox>(this, "Cb_Edit2_pn2");
  Cb_Edit2_pn2->setEditable(true);
  Cb_Edit2_pn2->addItems(ImportiConto2Usati);
  // Adding items to an empty combo box selects the first one, so the text is cleared: an amount
  // from an earlier collection is there to be chosen, not proposed.
  Cb_Edit2_pn2->setCurrentText(QString());
  Button_TabC2 = CreaControllo<QPushButton>(this, "Button_TabC2", QStringLiteral("Tab."));
  Button_TabC2->setToolTip(QStringLiteral("Visualizza la tabella con gli importi standard"));
  Label_cod2 = etichetta("Label_cod2");
  CheckBox2 =
      CreaControllo<QCheckBox>(this, "CheckBox2", QStringLiteral("Aggiorna provvigione Agente"));
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Consenti Modifica"));
  CheckBox5 =
      CreaControllo<QCheckBox>(this, "CheckBox5",
                               incasso ? QStringLiteral("Memorizza ultimo tipo d'incasso")
                                       : QStringLiteral("Memorizza ultimo tipo di pagamento"));
  CheckBox5->setToolTip(incasso ? QStringLiteral("Indica se memorizzare l’ultimo tipo d’incasso "
                                                 "come incasso di default")
                                : QStringLiteral("Indica se memorizzare l’ultimo tipo di "
                                                 "pagamento come pagamento di default"));
  Button_def = CreaControllo<QPushButton>(this, "Button_def", QStringLiteral("Default"));
  Button_def->setToolTip(
      incasso ? QStringLiteral("Memorizza il tipo d'incasso e i parametri presenti nella "
                               "finestra per riproporli al successivo incasso")
              : QStringLiteral("Memorizza il tipo di pagamento e i parametri presenti nella "
                               "finestra per riproporli al successivo pagamento"));
  GroupBox_Scad = CreaControllo<QGroupBox>(this, "GroupBox_Scad",
                                           QStringLiteral(" Scadenze relative al documento "));
  JvSg_scad = new platform::Griglia(GroupBox_Scad, "JvSg_scad", NumColScad, 2, 1, 0);
  CheckBox6_Paga =
      CreaControllo<QCheckBox>(this, "CheckBox6_Paga", QStringLiteral("Paga Scadenze"));
  CheckBox6_Paga->setToolTip(
      QStringLiteral("Quando si conferma ") + laParola +
      QStringLiteral(" del documento vengono portate automaticamente Pagate le relative "
                     "scadenze selezionate o tutte quelle presenti in tabella"));
  CheckBox7_Tutte = CreaControllo<QCheckBox>(this, "CheckBox7_Tutte", QStringLiteral("Vis. tutte"));
  Button_OptCol = CreaControllo<QPushButton>(this, "Button_OptCol", QStringLiteral("<->"));
  Button_OptCol->setToolTip(
      QStringLiteral("Consente di ottimizzare la larghezza delle colonne della tabella delle "
                     "scadenze in base al loro contenuto"));
  GroupBox_Scad->setLayout(platform::LayoutColonna(
      {JvSg_scad, platform::LayoutRiga(
                      {CheckBox6_Paga, CheckBox7_Tutte, platform::Elastico{}, Button_OptCol})}));
  BitBtn_Scad = CreaControllo<QPushButton>(this, "BitBtn_Scad", QStringLiteral("Scadenze"));
  BitBtn_Scad->setToolTip(QStringLiteral("Consente la modifica delle scadenze"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Ricevuta"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("?"));
  Label10_Avviso =
      etichetta("Label10_Avviso", QStringLiteral("ATTENZIONE!   Doc. non ancora Contabilizzato"));
  Label10_Avviso->setStyleSheet(QStringLiteral("color: red"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", parola);
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  Button_canc =
      CreaControllo<QPushButton>(this, "Button_canc", QStringLiteral("Cancella ") + parola);

  auto* pannello = Contenitore(platform::LayoutRiga(
      {Button_canc, BitBtn_Scad, BitBtn4, BitBtn3, platform::Elastico{}, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({Label1, etichetta("Label2", QStringLiteral("N. fatt.")), Edit1, Label3,
                             platform::Elastico{}}),
       platform::LayoutRiga({Label4, platform::Elastico{}, Label9}),
       platform::LayoutRiga({Label6, Edit2, Button_calc, Label5, DateTimePicker1, Button_DtOggi,
                             platform::Elastico{}}),
       platform::LayoutRiga({RadioButton1_Saldo, RadioButton2_Acc, SpeedButton1, SpeedButton2,
                             platform::Elastico{}}),
       platform::LayoutRiga({Label8, Edit3, Button1, CheckBox_sc}),
       platform::LayoutRiga({CheckBox3_AggEstc, CheckBox_Segn, platform::Elastico{}, CheckBox4}),
       RadioGroup_simp,
       platform::LayoutRiga({CheckBox_pn1, ComboBox_pn1, Edit_pn1, BitBtn_pn1, Edit2_pn1}),
       platform::LayoutRiga({Label_cod1, platform::Elastico{}}),
       platform::LayoutRiga(
           {CheckBox_pn2, ComboBox_pn2, Edit_pn2, BitBtn_pn2, Cb_Edit2_pn2, Button_TabC2}),
       platform::LayoutRiga({Label_cod2, platform::Elastico{}}),
       platform::LayoutRiga({CheckBox2, CheckBox1, CheckBox5, platform::Elastico{}, Button_def}),
       GroupBox_Scad, Label10_Avviso, pannello});
  QString caption;
  PrefissoCaption(
      incasso ? QStringLiteral("Incasso Documento") : QStringLiteral("Pagamento Fatture Acquisto"),
      caption);
  setWindowTitle(caption);
  MantieniGeometria();
  resize(480, 650);

  // Row 0 is the heading, hence the shift by one between grid rows and Scadenze in the methods
  // below: row 1 shows element 0.
  JvSg_scad->Modello().ImpostaRiga(
      0, {QStringLiteral("Rata "), QString(), QStringLiteral("Data"), QStringLiteral("Importo"),
          QStringLiteral("P"), QStringLiteral("Descrizione"), QStringLiteral("Tipo"),
          QStringLiteral("Data Pag."), QStringLiteral("Annotazioni")});
  JvSg_scad->ImpostaAllineamento(ColScadImporto, Qt::AlignRight);
  // The colours come from Scadenze and not from the cell texts. Selected wins over paid, and paid
  // over the alternating background; the instalment and amount columns are then darkened on top of
  // whichever was chosen. A row with no element behind it keeps the plain alternating colour.
  JvSg_scad->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    if (riga < 1) return;
    const RigaScadenzaIncasso* r = riga <= Scadenze.size() ? &Scadenze.at(riga - 1) : nullptr;
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (r != nullptr && r->Selezionata)
      sfondo = 0xD2D2FF;
    else if (r != nullptr && TestoIndicaPagato(r->Pagato))
      sfondo = 0xCAFFCA;
    if (colonna == ColScadRata) sfondo = CambiaLuminosita(sfondo, -6);
    if (colonna == ColScadImporto) sfondo = CambiaLuminosita(sfondo, -12);
    const bool centro = colonna == ColScadRata || colonna == ColScadGiorno ||
                        colonna == ColScadData || colonna == ColScadPagato ||
                        colonna == ColScadTipo || colonna == ColScadDataPag;
    DisegnaCellaGrigliaJv(*JvSg_scad, colonna, riga, centro, colonna == ColScadImporto, a, sfondo,
                          0, -1);
  };
  connect(JvSg_scad, &platform::Griglia::cellDoubleClicked, this,
          [this](int riga, int) { SelezionaScadenza(riga); });

  // clicked is sent for the user's own clicks and not for setChecked, so ApplicaVisibilita can
  // change ticks without being called again from inside itself. Code that sets these ticks has to
  // call it explicitly.
  for (QCheckBox* c : {CheckBox3_AggEstc, CheckBox_pn1, CheckBox_pn2, CheckBox1, CheckBox5,
                       CheckBox4, CheckBox_sc})
    connect(c, &QCheckBox::clicked, this, [this] { ApplicaVisibilita(); });
  connect(CheckBox7_Tutte, &QCheckBox::clicked, this, [this] { MostraScadenze(); });
  // The active account is set first, because the calls made in AggiornaCodice receive the code but
  // no account.
  connect(ComboBox_pn1, &QComboBox::activated, this, [this] {
    ImpostaContoAttivo(DescrizioneConto(ComboBox_pn1));
    AggiornaCodice(false);
  });
  connect(ComboBox_pn2, &QComboBox::activated, this, [this] {
    ImpostaContoAttivo(DescrizioneConto(ComboBox_pn2));
    AggiornaCodice(true);
  });
  // secondo is captured by value because the handlers run long after the loop variable is gone. It
  // picks the controls of the first or the second account.
  for (bool secondo : {false, true}) {
    QPushButton* b = secondo ? BitBtn_pn2 : BitBtn_pn1;
    connect(b, &QPushButton::clicked, this, [this, secondo] {
      ImpostaContoAttivo(DescrizioneConto(secondo ? ComboBox_pn2 : ComboBox_pn1));
      const QString codice = ScegliCodMov(false, false, false);
      if (codice.isEmpty()) return;
      (secondo ? Edit_pn2 : Edit_pn1)->setText(codice);
      AggiornaCodice(secondo);
    });
    connect(secondo ? Edit_pn2 : Edit_pn1, &QLineEdit::editingFinished, this,
            [this, secondo] { AggiornaCodice(secondo); });
  }
  connect(Edit2, &QLineEdit::editingFinished, this, [this] { Edit2Exit(); });
  connect(Edit2_pn1, &QLineEdit::editingFinished, this, [this] {
    Edit2_pn1->setText(ImportoStd(ConvertiReale(Edit2_pn1->text(), CodFormatoImporti)));
  });
  // setText does not send editingFinished, so Edit2Exit is called by hand to format the
  // calculator's result and pass it on to the account fields. An empty result changes nothing.
  connect(Button_calc, &QPushButton::clicked, this, [this] {
    const QString r = ApriCalcolatrice(Edit2->text(), true);
    if (!r.isEmpty()) {
      Edit2->setText(r);
      Edit2Exit();
    }
  });
  connect(Button_DtOggi, &QPushButton::clicked, this,
          [this] { DateTimePicker1->setDate(DataLavoroQ()); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { ConverteImporto(true); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { ConverteImporto(false); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button_def, &QPushButton::clicked, this, [this] { SalvaPredefinitiIncasso(); });
  connect(Button_TabC2, &QPushButton::clicked, this, [this] {
    QString scelto = Cb_Edit2_pn2->currentText();
    if (ApriTabellaIncassiPagamenti(QStringLiteral("Importo ") + Label_cod2->text(),
                                    FileImportiConto2, Cb_Edit2_pn2->currentText(), scelto, true,
                                    Incasso))
      Cb_Edit2_pn2->setCurrentText(ScomponiValoreIncasso(scelto, 1).Campi[0]);
  });
  connect(Button_OptCol, &QPushButton::clicked, this,
          [this] { JvSg_scad->resizeColumnsToContents(); });
  connect(BitBtn_Scad, &QPushButton::clicked, this, [this] { BitBtn_ScadClick(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    ApriHelp(Incasso ? QStringLiteral("vendite\\incasso_documento.html")
                     : QStringLiteral("acquisti\\pagamento_documento.html"));
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
  connect(Button_canc, &QPushButton::clicked, this, [this] { Button_cancClick(); });
}

// Puts the remembered options into the controls. Accounts and codes are not set here: they come
// from ApplicaVisibilita or ApplicaTipoIncasso. For a recorded collection, commission and
// statement start unticked whatever was remembered, because editing posts neither.
void TFormIncDoc::RipristinaPredefiniti() {
  CheckBox_pn1->setChecked(Incasso ? IncassoAggiornaPnotaOk : PagamentoAggiornaPnotaOk);
  CheckBox_pn2->setChecked(Incasso ? IncassoConto2Ok : PagamentoConto2Ok);
  CheckBox2->setChecked(!Annulla && IncassoAggiornaProvvigioniOk);
  CheckBox5->setChecked(IncassoRicordaPagamentoOk);
  CheckBox6_Paga->setChecked(IncassoPagaScadenzeOk);
  CheckBox7_Tutte->setChecked(IncassoTutteScadenzeOk);
  CheckBox_sc->setChecked(IncassoScadenzeAutoOk);
  CheckBox4->setChecked(IncassoMultiploUnicoOk);
  (ImportoPerDocumentoEcOk ? RadioButton_Doc : RadioButton_Tot)->setChecked(true);
  CheckBox_Segn->setChecked(SegnaMovimentiEcOk);
  CheckBox3_AggEstc->setChecked(!Annulla);
  SpeedButton1->setVisible(ComandiConversioneMonetaOk);
  SpeedButton2->setVisible(ComandiConversioneMonetaOk);
}

// Recomputes the state of the controls from the current ticks, so it can be called repeatedly. The
// order counts: the ticks are cleared for Annulla before pn1, pn2 and ec are read, and a later
// rule may depend on a control that an earlier one has just shown or hidden, as RadioGroup_simp
// does on CheckBox4.
void TFormIncDoc::ApplicaVisibilita() {
  Button_canc->setVisible(Annulla);
  CheckBox1->setVisible(!Annulla);
  CheckBox_pn1->setVisible(!Annulla);
  CheckBox3_AggEstc->setVisible(!Annulla);
  // Dati reads some ticks without asking whether the box is visible, so for a recorded collection
  // these are cleared as well as hidden.
  if (Annulla) {
    CheckBox_pn1->setChecked(false);
    CheckBox_pn2->setChecked(false);
    CheckBox3_AggEstc->setChecked(false);
  }
  // With CheckBox5 ticked, done saves the defaults when the window closes, so the button is not
  // needed.
  Button_def->setVisible(!Annulla && !CheckBox5->isChecked());
  // isHidden is used rather than isVisible: until the window is on screen isVisible is false for
  // its controls, while isHidden tells whether this control itself was hidden.
  CheckBox_Segn->setVisible(!CheckBox3_AggEstc->isHidden() && CheckBox3_AggEstc->isChecked());
  const bool pn1 = CheckBox_pn1->isChecked();
  const bool pn2 = pn1 && CheckBox_pn2->isChecked();
  // The accounts are loaded the first time the journal is ticked; an empty list is the sign that
  // this is still to be done. When ApplicaTipoIncasso has already filled the list, the block is
  // skipped and its choice of accounts is not replaced by the defaults. A code already in its
  // field is kept as well.
  if (pn1 && ComboBox_pn1->count() == 0) {
    CaricaComboConti(ComboBox_pn1, true);
    CopiaComboItems(ComboBox_pn2, ComboBox_pn1);
    SelezionaComboCodice(InteroDueCifre(Incasso ? IncassoConto1 : PagamentoConto1), ComboBox_pn1);
    SelezionaComboCodice(InteroDueCifre(Incasso ? IncassoConto2 : PagamentoConto2), ComboBox_pn2);
    if (Edit_pn1->text().isEmpty()) Edit_pn1->setText(Incasso ? IncassoCodice1 : PagamentoCodice1);
    if (Edit_pn2->text().isEmpty()) Edit_pn2->setText(Incasso ? IncassoCodice2 : PagamentoCodice2);
    AggiornaCodice(false);
    AggiornaCodice(true);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox_pn1, Edit_pn1, BitBtn_pn1, Edit2_pn1,
                                                    Label_cod1, CheckBox_pn2})
    w->setVisible(pn1 && !Annulla);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox_pn2, Edit_pn2, BitBtn_pn2,
                                                    Cb_Edit2_pn2, Button_TabC2, Label_cod2})
    w->setVisible(pn2 && !Annulla);
  RadioButton1_Saldo->setVisible(!Multiplo);
  RadioButton2_Acc->setVisible(!Multiplo);
  const bool ec = !CheckBox3_AggEstc->isHidden() && CheckBox3_AggEstc->isChecked();
  CheckBox4->setVisible(Multiplo && ((pn1 && !Annulla) || ec));
  // A grouped collection is posted as one entry, so the choice between a total and an amount per
  // document is offered only when the documents are posted separately.
  RadioGroup_simp->setVisible(Multiplo && ec && (CheckBox4->isHidden() || !CheckBox4->isChecked()));
  // "Consenti Modifica" unlocks the options.
  const bool modifica = CheckBox1->isChecked();
  // Locked boxes keep their ticks and still count when the window is confirmed; it is only
  // changing them that needs CheckBox1.
  for (QWidget* w :
       std::initializer_list<QWidget*>{CheckBox3_AggEstc, CheckBox6_Paga, CheckBox_pn1,
                                       CheckBox_pn2, CheckBox4, RadioGroup_simp, CheckBox_Segn})
    w->setEnabled(modifica);
  CheckBox_sc->setVisible(modifica && !Annulla);
  CheckBox5->setVisible(modifica && !CheckBox_sc->isChecked() && !Annulla);
  // With a second account in use the first amount has to stay editable even while the options are
  // locked, because the sum is shared between the two accounts.
  Edit2_pn1->setEnabled(modifica || pn2);
  // The table needs the caller's permission and at least one due date. CheckBox6_Paga, when
  // Prepara has hidden it, hides the table too.
  const bool tabella = TabellaScadenze && !CheckBox6_Paga->isHidden() && !Scadenze.isEmpty();
  GroupBox_Scad->setVisible(tabella);
}

// Applies a type of collection, chosen or proposed. The value is split into four fields first:
// account 1, code 1, account 2, code 2. If the first is blank the value is split again with two
// fields, and then only the description is used.
void TFormIncDoc::ApplicaTipoIncasso(const QString& valore) {
  // Kept whole with its fields, because Dati passes it on for the party's own record, while Edit3
  // shows only the description.
  UltimoTipo = valore;
  const ValoreIncassoScomposto primo = ScomponiValoreIncasso(valore, 4);
  const bool conto1 = !TestoVuoto(primo.Campi[0]);
  const ValoreIncassoScomposto v = conto1 ? primo : ScomponiValoreIncasso(valore, 2);
  if (conto1) {
    if (ComboBox_pn1->count() == 0) {
      CaricaComboConti(ComboBox_pn1, true);
      CopiaComboItems(ComboBox_pn2, ComboBox_pn1);
    }
    // Accounts are matched by the text after their prefix. When none matches, the selection stays
    // as it was.
    for (int i = 0; i < ComboBox_pn1->count(); ++i)
      if (TestoDopoPrefisso(ComboBox_pn1->itemText(i)) == v.Campi[0].trimmed())
        ComboBox_pn1->setCurrentIndex(i);
    ImpostaContoAttivo(v.Campi[0].trimmed());
    // A type without a code leaves the one already in the field; AggiornaCodice then looks up its
    // description again with the new account active.
    if (!TestoVuoto(v.Campi[1])) Edit_pn1->setText(v.Campi[1].trimmed());
    AggiornaCodice(false);
    // The third field decides on the second account: a type that names none unticks it, so that
    // one left by an earlier choice does not stay in use.
    CheckBox_pn2->setChecked(!TestoVuoto(v.Campi[2]));
    if (CheckBox_pn2->isChecked()) {
      for (int i = 0; i < ComboBox_pn2->count(); ++i)
        if (TestoDopoPrefisso(ComboBox_pn2->itemText(i)) == v.Campi[2].trimmed())
          ComboBox_pn2->setCurrentIndex(i);
      ImpostaContoAttivo(v.Campi[2].trimmed());
      if (!TestoVuoto(v.Campi[3])) Edit_pn2->setText(v.Campi[3].trimmed());
      AggiornaCodice(true);
    }
  }
  Edit3->setText(v.Descrizione);
}

// Normalises the code, writes it back and shows its description. A description with an amount,
// such as "Bollo [2]", also puts 2 into that account's amount field and replaces what was there;
// with no amount, or with 0, the field is not touched. An empty code empties the label.
void TFormIncDoc::AggiornaCodice(bool secondo) {
  QLineEdit* edit = secondo ? Edit_pn2 : Edit_pn1;
  const QString codice = NormalizzaCodMov(edit->text(), false);
  edit->setText(codice);
  const QString descr = codice.isEmpty() ? QString() : DescrizioneCodMov(codice);
  (secondo ? Label_cod2 : Label_cod1)->setText(SenzaPrimaParentesi(descr));
  const double standard = ImportoTraParentesi(descr);
  if (DiversoDaZero(standard)) {
    const QString testo = ImportoStd(standard);
    if (secondo)
      Cb_Edit2_pn2->setCurrentText(testo);
    else
      Edit2_pn1->setText(testo);
  }
}

// Rebuilds list and grid from scratch, so a selection made by hand is lost and only the one set by
// RigheScadenzeIncasso applies. A failed reading ends in an empty list, which in turn hides the
// table.
void TFormIncDoc::MostraScadenze() {
  Scadenze.clear();
  if (TabellaScadenze) {
    QString campi;
    ElencoScadenzeDocumento(SiglaRif, CodiceIncassoPredefinito(Incasso), campi);
    if (!RigheScadenzeIncasso(ScadenzeDoc, campi, CheckBox7_Tutte->isChecked(), Scadenze))
      Scadenze.clear();
  }
  JvSg_scad->setRowCount(static_cast<int>(Scadenze.size()) + 1);
  for (int i = 0; i < Scadenze.size(); ++i) {
    const RigaScadenzaIncasso& r = Scadenze.at(i);
    int g = 0, m = 0, a = 0;
    const QString giorno = LeggiData(r.Data, g, m, a) ? NomeGiornoData(g, m, a) : QString();
    JvSg_scad->Modello().ImpostaRiga(
        i + 1, {QString::number(i + 1) + QLatin1Char('/') + QString::number(Scadenze.size()) +
                    (r.Selezionata ? Segno : QString()),
                giorno, r.Data, r.Importo, r.Pagato, r.Descrizione, r.Tipo, r.DataPag, r.Note});
  }
  GroupBox_Scad->setTitle(Scadenze.size() < 2
                              ? QStringLiteral(" Scadenze relative al documento ")
                              : QStringLiteral(" Scadenze relative al documento, selezionare "
                                               "quella che si vuole portare \"Pagata\" "));
  // Done before AggiornaDaSelezione, which takes the collection date from the current row.
  if (!Scadenze.isEmpty()) JvSg_scad->setCurrentCell(1, ColScadData);
  // With "Vis. tutte" ticked, showing the rows leaves amount, date and settlement choice alone;
  // they are recalculated once the user selects or deselects a row.
  if (!CheckBox7_Tutte->isChecked()) AggiornaDaSelezione();
  ApplicaVisibilita();
}

// Toggles one row. The heading, rows past the end and due dates already paid are ignored, so a
// paid one cannot be selected by hand.
void TFormIncDoc::SelezionaScadenza(int riga) {
  if (riga < 1 || riga > Scadenze.size()) return;
  RigaScadenzaIncasso& r = Scadenze[riga - 1];
  if (TestoIndicaPagato(r.Pagato)) return;
  r.Selezionata = !r.Selezionata;
  QString rata = QString::number(riga) + QLatin1Char('/') + QString::number(Scadenze.size());
  if (r.Selezionata) rata += Segno;
  JvSg_scad->ImpostaCella(ColScadRata, riga, rata);
  // The row becomes the current one even when it is being deselected, and its date is then used if
  // other rows are still selected.
  JvSg_scad->setCurrentCell(riga, ColScadData);
  AggiornaDaSelezione();
}

// Makes amount, settlement choice and date follow the selected rows. With 300 owed in three rows
// of 100, selecting two proposes 200 as a part payment, and selecting all three proposes 300 as
// settlement. With nothing selected it returns to the full amount owed and the working date.
void TFormIncDoc::AggiornaDaSelezione() {
  double somma = 0;
  bool selezione = false;
  for (const RigaScadenzaIncasso& r : std::as_const(Scadenze)) {
    if (!r.Selezionata) continue;
    selezione = true;
    somma += ConvertiReale(r.Importo, 30);
  }
  if (selezione) {
    Edit2->setText(FormattaNumero(CodFormatoScadenze, false, somma));
    const bool acconto = DiversiOltreTolleranza(somma, DaIncassare, ToleranzaConfronto());
    RadioButton2_Acc->setChecked(acconto);
    RadioButton1_Saldo->setChecked(!acconto);
    const int riga = JvSg_scad->currentRow();
    int g = 0, m = 0, a = 0;
    // The date is that of the current row, not of the earliest or latest selected one; a date that
    // cannot be read leaves the field as it is.
    if (riga >= 1 && riga <= Scadenze.size() && LeggiData(Scadenze.at(riga - 1).Data, g, m, a))
      DateTimePicker1->setDate(QDate(a, m, g));
  } else {
    Edit2->setText(ImportoStd(DaIncassare));
    RadioButton1_Saldo->setChecked(true);
    DateTimePicker1->setDate(DataLavoroQ());
  }
  Edit2_pn1->setText(Edit2->text());
}

// Formats the typed amount and gives all of it to the first account. The second amount is cleared,
// since it belonged to the old sum, and AggiornaCodice puts the standard amount back when the
// second code has one.
void TFormIncDoc::Edit2Exit() {
  Edit2->setText(ImportoStd(ConvertiReale(Edit2->text(), CodFormatoImporti)));
  Edit2_pn1->setText(Edit2->text());
  Cb_Edit2_pn2->setCurrentText(QString());
  AggiornaCodice(true);
}

void TFormIncDoc::ConverteImporto(bool inLire) {
  bool errore = false;
  const double v = ConvertiRealeFlag(Edit2->text(), CodFormatoImporti, errore);
  if (errore) {
    MostraErrore(QStringLiteral("Dati numerici errati"));
    return;
  }
  Edit2->setText(ImportoStd(inLire ? LireDaEuro(v) : EuroDaLire(v)));
  // A balance rather than a count: to lire and back gives -1 + 1 = 0 and no question, while a
  // conversion left standing makes ControllaConferma ask. A text that is no number returns above
  // and does not change it.
  Conversioni += inLire ? -1 : 1;
  Edit2Exit();
}

// Stores the window's options as defaults, on the button or from done. Collections and payments
// each have their own type, accounts, codes and journal ticks; the options after that are shared
// by both.
void TFormIncDoc::SalvaPredefinitiIncasso() {
  UltimoTipo = ValoreIncassoPredefinito(Edit3->text(), DescrizioneConto(ComboBox_pn1),
                                        Edit_pn1->text(), CheckBox_pn2->isChecked(),
                                        DescrizioneConto(ComboBox_pn2), Edit_pn2->text());
  if (Incasso) {
    IncassoDescrizione = UltimoTipo;
    // An empty list means that the accounts were not loaded in this window. The remembered ones
    // are then kept instead of being replaced by a number read from an empty text.
    if (ComboBox_pn1->count() > 0) {
      IncassoConto1 = NumeroContoCombo(ComboBox_pn1);
      IncassoConto2 = NumeroContoCombo(ComboBox_pn2);
    }
    IncassoCodice1 = Edit_pn1->text();
    IncassoCodice2 = Edit_pn2->text();
    // A hidden box shows no choice of the user, so its tick is not remembered.
    if (!CheckBox_pn1->isHidden()) IncassoAggiornaPnotaOk = CheckBox_pn1->isChecked();
    if (!CheckBox_pn2->isHidden()) IncassoConto2Ok = CheckBox_pn2->isChecked();
  } else {
    PagamentoDescrizione = UltimoTipo;
    if (ComboBox_pn1->count() > 0) {
      PagamentoConto1 = NumeroContoCombo(ComboBox_pn1);
      PagamentoConto2 = NumeroContoCombo(ComboBox_pn2);
    }
    PagamentoCodice1 = Edit_pn1->text();
    PagamentoCodice2 = Edit_pn2->text();
    if (!CheckBox_pn1->isHidden()) PagamentoAggiornaPnotaOk = CheckBox_pn1->isChecked();
    if (!CheckBox_pn2->isHidden()) PagamentoConto2Ok = CheckBox_pn2->isChecked();
  }
  IncassoAggiornaProvvigioniOk = CheckBox2->isChecked();
  IncassoRicordaPagamentoOk = CheckBox5->isChecked();
  IncassoPagaScadenzeOk = CheckBox6_Paga->isChecked();
  IncassoTutteScadenzeOk = CheckBox7_Tutte->isChecked();
  IncassoScadenzeAutoOk = CheckBox_sc->isChecked();
  // The three shared values: reloaded, changed and saved at once, only when one changed.
  const bool raggruppa =
      Multiplo && !CheckBox4->isHidden() && CheckBox4->isChecked() != IncassoMultiploUnicoOk;
  // The three comparisons are finished before LoadMulti, which may replace the very globals they
  // are made against.
  const bool perDoc = Multiplo && !RadioGroup_simp->isHidden() &&
                      RadioButton_Doc->isChecked() != ImportoPerDocumentoEcOk;
  const bool segna = !CheckBox_Segn->isHidden() && CheckBox_Segn->isChecked() != SegnaMovimentiEcOk;
  if (raggruppa || perDoc || segna) {
    LoadMulti();
    if (Multiplo) {
      IncassoMultiploUnicoOk = CheckBox4->isChecked();
      ImportoPerDocumentoEcOk = RadioButton_Doc->isChecked();
    }
    SegnaMovimentiEcOk = CheckBox_Segn->isChecked();
    SaveMulti();
  }
}

void TFormIncDoc::Button1Click() {
  RecArchivio* archivio = Incasso ? ArchivioClienti : ArchivioFornitori;
  ApplicaTipoIncasso(ScegliTipoIncasso(archivio, Incasso, true, Edit3->text()));
}

// Opens the receipt with the date, type and amount now in the window, whether or not they have
// been confirmed. Without an archive, a party code or a matching element it does nothing.
void TFormIncDoc::BitBtn4Click() {
  RecArchivio* archivio = Incasso ? ArchivioClienti : ArchivioFornitori;
  ELEM* e = archivio != nullptr && CodiceParte > 0 ? CercaElementoCodice(archivio->PE, CodiceParte)
                                                   : nullptr;
  if (e == nullptr) return;
  archivio->PElemtr = e;
  const QDate d = DateTimePicker1->date();
  ApriRicevuta(Tipo, archivio, d.day(), d.month(), d.year(), Edit3->text(),
               ConvertiReale(Edit2->text(), CodFormatoImporti));
}

void TFormIncDoc::BitBtn_ScadClick() {
  // The collection book preset: its position among the books the choice window lists.
  const int codice = CodiceIncassoPredefinito(Incasso);
  int libro = 0;
  int posizione = 0;
  CaricaScadenzari();
  for (const CodS& s : std::as_const(ElencoScadenzari)) {
    // Books without a description are not counted. With book 1, a blank one and book 4, the preset
    // 4 gives position 2; a preset that is not in the list leaves 0.
    if (s.Descr.trimmed().isEmpty()) continue;
    ++posizione;
    if (s.Codice == codice) {
      libro = posizione;
      break;
    }
  }
  if (!SiglaRif.isEmpty())
    SceltaScadenzario(false, false, false, SiglaRif, libro, 0, 0);  // "tutte"
  else
    SceltaScadenzario(false, false, false, NomeParte, libro, 2, 0);  // "non pagate"
  MostraScadenze();
}

// Returns false at the first check that fails or question that is refused, and the window then
// stays open. The amounts are tested before the questions, so the user is not asked to confirm
// figures that cannot be read.
bool TFormIncDoc::ControllaConferma() {
  // An amount that is no number stops the confirmation before anything is posted.
  std::vector<QWidget*> importi{Edit2};
  if (CheckBox_pn1->isChecked()) importi.push_back(Edit2_pn1);
  // A blank second amount is left out of this check and is reported to ControllaImportiIncasso
  // through importo2Vuoto instead; the other listed fields must not be blank.
  if (!Cb_Edit2_pn2->isHidden() && !TestoVuoto(Cb_Edit2_pn2->currentText()))
    importi.push_back(Cb_Edit2_pn2);
  for (QWidget* w : importi) {
    const QString testo =
        w == Cb_Edit2_pn2 ? Cb_Edit2_pn2->currentText() : static_cast<QLineEdit*>(w)->text();
    bool errore = false;
    ConvertiRealeFlag(testo, CodFormatoImporti, errore);
    if (errore || TestoVuoto(testo)) {
      MostraErrore(QStringLiteral("Valore numerico errato (") + testo + QLatin1Char(')'));
      w->setFocus();
      return false;
    }
  }
  // Only a new collection on one document is compared with the amount owed; the amount of a list
  // is shared out later by RegistraIncassoDocumento.
  if (!Multiplo && !Annulla) {
    double p = ConvertiReale(Edit2->text(), CodFormatoImportiGenerici);
    bool saldo = RadioButton1_Saldo->isChecked();
    const bool importo2Vuoto = !Cb_Edit2_pn2->isHidden() && TestoVuoto(Cb_Edit2_pn2->currentText());
    const double prima = p;
    // p and saldo may come back changed, which is why both are written to the controls again
    // afterwards.
    if (!ControllaImportiIncasso(p, DaIncassare, saldo, Incasso, importo2Vuoto)) return false;
    if (p != prima) Edit2->setText(ImportoStd(p));
    RadioButton1_Saldo->setChecked(saldo);
    RadioButton2_Acc->setChecked(!saldo);
  }
  const QString parola = Incasso ? QStringLiteral("Incasso") : QStringLiteral("Pagamento");
  if (Conversioni != 0 &&
      !Conferma(QStringLiteral("C'è stata una conversione Euro-Lire, confermi ") + parola + u'?'))
    return false;
  if (CheckBox_pn1->isChecked() && !Annulla) {
    if (ComboBox_pn1->currentIndex() < 0 &&
        !Conferma(QStringLiteral("Conto di prima nota non definito, continuo?")))
      return false;
    if (TestoVuoto(Edit_pn1->text()) &&
        !Conferma(QStringLiteral("Codice movimento non definito, continuo?")))
      return false;
  }
  const bool tabella = CheckBox6_Paga->isChecked() && !GroupBox_Scad->isHidden();
  // A part payment with no row selected would mark all the listed due dates as paid, hence the
  // extra question. With "a Saldo" paying them all matches the choice, and nothing is asked.
  if (tabella && RadioButton2_Acc->isChecked()) {
    bool selezione = false;
    for (const RigaScadenzaIncasso& r : std::as_const(Scadenze))
      selezione = selezione || r.Selezionata;
    if (!selezione &&
        !Conferma(QStringLiteral("Nessuna scadenza selezionata, verranno tutte pagate, continuo?")))
      return false;
  }
  return true;
}

// Fills the window in an order that counts: the remembered options first, then this document's
// proposals over them, then the due dates and last the visibility, which reads the state left by
// the others.
void TFormIncDoc::Prepara(const RichiestaIncasso& r, const ProposteIncasso& p) {
  Tipo = r.Tipo;
  ClientiDiversi = r.ClientiDiversi;
  Documenti = r.Documenti;
  NomeParte = r.NomeParte;
  TestoDataDoc = r.DataDoc;
  SiglaRif = p.SiglaRif;
  ScadenzeDoc = p.ScadenzeDoc;
  CodiceParte = p.CodiceParte;
  DaIncassare = p.DaIncassare;
  Label1->setText(QStringLiteral("N. doc. ") + p.NumeroMostrato);
  Edit1->setText(r.NumeroFattura);
  Label3->setVisible(!Multiplo);
  if (!Multiplo) Label3->setText(p.TestoData);
  Label4->setText(p.TestoParte);
  Label9->setText(p.TestoImporto);
  Edit1->setEnabled(!Annulla);
  Label10_Avviso->setVisible(p.AvvisoNonContabilizzato);
  RipristinaPredefiniti();
  // Has to precede ApplicaVisibilita, which hides the whole table when this box is hidden.
  CheckBox6_Paga->setVisible(p.PagaScadenze);
  TabellaScadenze = p.TabellaScadenze;
  Edit2->setText(p.Importo);
  DateTimePicker1->setDate(QDate(p.Anno, p.Mese, p.Giorno));
  RadioButton1_Saldo->setChecked(p.Saldo);
  if (Annulla) {
    CheckBox2->setVisible(false);
    // A recorded type is shown as text only. ApplicaTipoIncasso would also set accounts and codes,
    // which editing does not use.
    Edit3->setText(p.TipoIncasso);
    RadioButton2_Acc->setChecked(!p.Saldo);
    BitBtn1->setText(QStringLiteral("Salva"));
  } else {
    CheckBox2->setVisible(p.Provvigioni);
    ApplicaTipoIncasso(p.TipoIncasso);
  }
  // Still needed although AggiornaDaSelezione makes the same copy: that method does not run from
  // MostraScadenze when "Vis. tutte" is ticked.
  Edit2_pn1->setText(Edit2->text());
  MostraScadenze();
  ApplicaVisibilita();
  CancellaRichiesta = false;
}

// An empty text means that no due date is to be paid, either because the table is not in use or
// because the box is unticked.
QString TFormIncDoc::ScadenzeDaPagare() const {
  return TabellaScadenze && CheckBox6_Paga->isChecked() ? CoppieScadenzeDaPagare(Scadenze)
                                                        : QString();
}

void TFormIncDoc::BitBtn1Click() {
  if (ControllaConferma()) accept();
}

// Skips ControllaConferma, because a cancellation posts none of the typed amounts. The flag is
// what makes RegistraIncassoDocumento take the postings back instead of saving an edit.
void TFormIncDoc::Button_cancClick() {
  CancellaRichiesta = true;
  accept();
}

void TFormIncDoc::FormShow() {
  // With "Auto" ticked the choice of type opens at once, as if Button1 had been pressed; not for a
  // recorded collection, which already has its type.
  if (CheckBox_sc->isChecked() && !Annulla) Button1Click();
  JvSg_scad->resizeColumnsToContents();
}

// Returning true keeps the press from going further, even when the document's date is not valid
// and nothing changes. A multiple collection has no single document date, so its events go to the
// base class.
bool TFormIncDoc::eventFilter(QObject* oggetto, QEvent* evento) {
  // A click on the date label makes the document's date the collection date.
  if (oggetto == Label3 && evento->type() == QEvent::MouseButtonPress && !Multiplo) {
    int g = 0, m = 0, a = 0;
    if (LeggiData(TestoDataDoc.trimmed(), g, m, a) && QDate(a, m, g).isValid())
      DateTimePicker1->setDate(QDate(a, m, g));
    return true;
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Both accept and reject end here, so with CheckBox5 ticked the options are remembered even when
// the window is closed without confirming.
void TFormIncDoc::done(int risultato) {
  if (CheckBox5->isChecked() && !Annulla) SalvaPredefinitiIncasso();
  FinestraModale::done(risultato);
}

// Copies the controls into a record that no longer depends on the window. AnnoDoc and Serie are
// not filled here and keep their default 0, so the caller has to set them before RegistraIncasso
// reads them.
DatiIncasso TFormIncDoc::Dati() const {
  DatiIncasso d;
  d.Incasso = Incasso;
  d.Multiplo = Multiplo;
  d.Annulla = Annulla;
  d.ClientiDiversi = ClientiDiversi;
  d.CancellaRichiesta = CancellaRichiesta;
  d.Documenti = Documenti;
  d.NumeroFattura = Edit1->text();
  d.NomeParte = NomeParte;
  d.Importo = Edit2->text();
  const QDate data = DateTimePicker1->date();
  d.Giorno = data.day();
  d.Mese = data.month();
  d.Anno = data.year();
  d.Saldo = RadioButton1_Saldo->isChecked();
  d.TipoIncasso = Edit3->text();
  d.UltimoTipo = UltimoTipo;
  d.AggiornaPrimaNota = CheckBox_pn1->isChecked();
  // The tick of the second account can remain after the first has been unticked and the row
  // hidden, so both are needed.
  d.Conto2 = CheckBox_pn1->isChecked() && CheckBox_pn2->isChecked();
  d.AggiornaEstratto = CheckBox3_AggEstc->isChecked();
  // A box that Prepara has hidden may still carry its remembered tick, so visibility is tested
  // too; the same holds for CheckBox4 below.
  d.AggiornaProvvigioni = !CheckBox2->isHidden() && CheckBox2->isChecked();
  d.SegnaMovimenti = CheckBox_Segn->isChecked();
  d.Raggruppa = !CheckBox4->isHidden() && CheckBox4->isChecked();
  d.ImportoPerDocumento = RadioButton_Doc->isChecked();
  // The remembered option and not the tick in this window, which governs ScadenzeDaPagare; the two
  // can differ until the defaults are saved.
  d.PagaScadenze = IncassoPagaScadenzeOk;
  d.DescrConto1 = DescrizioneConto(ComboBox_pn1);
  d.NumConto1 = NumeroContoCombo(ComboBox_pn1);
  d.Codice1 = Edit_pn1->text();
  d.Importo1 = Edit2_pn1->text();
  d.DescrConto2 = DescrizioneConto(ComboBox_pn2);
  d.NumConto2 = NumeroContoCombo(ComboBox_pn2);
  d.Codice2 = Edit_pn2->text();
  d.Importo2 = Cb_Edit2_pn2->currentText();
  // Lets RegistraIncasso add to its list of choices only a second amount that the user could see.
  d.Importo2Visibile = !Cb_Edit2_pn2->isHidden();
  return d;
}

}  // namespace qo
