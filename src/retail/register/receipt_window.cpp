/*
 * Shows the receipt for editing and runs the whole request to print it, from the sale's rows to
 * the payment data handed back to the sale. Valori is the single model: most handlers copy the
 * widgets into it with LeggiValori, let the receipt functions recompute, and write it back with
 * MostraValori. The flag mostrando_ marks that writing, so that signals raised by the code itself
 * are not taken for input. StampaScontrinoFiscale builds the window even when it is never shown,
 * because the summary and the cash screen work through it; the original rows must be stored before
 * the first summary.
 */
#include "retail/register/receipt_window.h"

#include "foundation/files/file_names.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/number_format.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/places/tax_code_window.h"
#include "registry/tables/grid_helpers.h"
#include "retail/completion/loyalty_points.h"
#include "retail/completion/sale_completion.h"
#include "retail/register/cash_screen.h"
#include "retail/register/command_files.h"
#include "retail/register/serial_register.h"
#include "retail/sale/sale_state.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace qo {

using platform::CreaControllo;

namespace {

const QString CaptionRegCas = QStringLiteral("Stampa scontrino fiscale");
// Shown when PreparaRiepilogoScontrino finds that the rounded rows do not add up to the sale's
// total.
const QString TestoSubtotaleDiverso = QStringLiteral(
    "Attenzione! Subtotale diverso. Si consiglia la stampa del solo totale reparto.");
const QString TestoInizialeMemo = QStringLiteral(
    "Verranno visualizzate in questa finestra le istruzioni \n"
    "trasmesse al registratore di cassa.");
const QString TestoNonInviato = QStringLiteral(
    "lo scontrino non è arrivato al registratore di cassa. Controllare il "
    "collegamento e riprovare.");

// Format code of the amounts of the window.
constexpr int CodiceImportiRegCas = 12;

// A blank field stays blank, which for payments means "not paid"; text that cannot be read as a
// number is turned into 0.
QString RiformattaImporto(const QString& testo) {
  if (testo.trimmed().isEmpty()) return QString();
  bool errore = false;
  const double valore = ConvertiRealeFlag(testo, CodiceImportiRegCas, errore);
  return FormattaNumero(CodiceImportiRegCas, true, errore ? 0 : valore);
}

QLineEdit* EditImporto(QWidget* genitore, const char* nome, bool solaLettura) {
  auto* edit = CreaControllo<QLineEdit>(genitore, nome);
  edit->setAlignment(Qt::AlignRight);
  edit->setReadOnly(solaLettura);
  edit->setMinimumWidth(110);
  return edit;
}

}  // namespace

// Builds the widgets and connects them but shows no receipt values; those come from
// AggiornaRegistratore and MostraRiepilogoScontrino once Valori has been set. The register's name
// is read here, so TipoRegistratoreCassa should already be in range.
TFormRegCas::TFormRegCas(QWidget* genitore)
    : FinestraModale(genitore, "TFormRegCas", CaptionRegCas) {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  RegFiscale1 = MainMenu1->addMenu(QStringLiteral("Reg.Fiscale"));
  RegFiscale1->setObjectName(QStringLiteral("RegFiscale1"));
  StampaScontrino1 =
      platform::VoceMenu(RegFiscale1, "StampaScontrino1", QStringLiteral("Stampa Scontrino"), "F12",
                         [this] { StampaClick(); });
  // The menu callback is empty on purpose: the action is checkable, and the toggled signal
  // connected below does the work.
  VisualizzaIstruzioni1 =
      platform::VoceMenu(RegFiscale1, "VisualizzaIstruzioni1",
                         QStringLiteral("Visualizza Istruzioni"), nullptr, [] {});
  VisualizzaIstruzioni1->setCheckable(true);
  connect(VisualizzaIstruzioni1, &QAction::toggled, this, [this] { VisualizzaIstruzioniClick(); });
  Nome1 = MainMenu1->addAction(NomeRegistratoreScontrino());
  Nome1->setObjectName(QStringLiteral("Nome1"));
  connect(Nome1, &QAction::triggered, this, [this] { ParametriClick(); });

  // Summary: the rows as the register gets them.
  GroupBox_Riepilogo =
      CreaControllo<QGroupBox>(this, "GroupBox_Riepilogo", QStringLiteral(" Riepilogo "));
  StringGrid1 = new platform::Griglia(GroupBox_Riepilogo, "StringGrid1", 4);
  StringGrid1->ImpostaSelezioneRiga(true);
  // Called for each cell as it is drawn, so the colours follow the grid without being stored in
  // it.
  StringGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    ColoraCellaRiepilogo(colonna, riga, aspetto);
  };
  BitBtn_Cortesia = CreaControllo<QPushButton>(GroupBox_Riepilogo, "BitBtn_Cortesia",
                                               QStringLiteral("Stampa Scontrino Cortesia"));
  platform::LayoutFinestra(GroupBox_Riepilogo,
                           {StringGrid1, platform::RigaPulsanti({BitBtn_Cortesia})});

  // Totals and payments.
  auto* totali = CreaControllo<QGroupBox>(this, "GroupBox_Totali", QStringLiteral(" Totali "));
  Edit_Subtotale = EditImporto(totali, "Edit_Subtotale", true);
  Edit_Abbuono = EditImporto(totali, "Edit_Abbuono", false);
  Edit_Totale = EditImporto(totali, "Edit_Totale", true);
  Edit_Resto = EditImporto(totali, "Edit_Resto", true);
  static const char* const nomiEdit[3] = {"Edit_Pag1", "Edit_Pag2", "Edit_Pag3"};
  static const char* const nomiCombo[3] = {"ComboBox_Pag1", "ComboBox_Pag2", "ComboBox_Pag3"};
  static const char* const nomiLabel[3] = {"Label_Pag1", "Label_Pag2", "Label_Pag3"};
  static const char* const nomiNumero[3] = {"BitBtn_1p", "BitBtn_2p", "BitBtn_3p"};
  auto* griglia = new QGridLayout;
  griglia->addWidget(new QLabel(QStringLiteral("Subtotale"), totali), 0, 0);
  griglia->addWidget(Edit_Subtotale, 0, 1);
  griglia->addWidget(new QLabel(QStringLiteral("Abbuono"), totali), 1, 0);
  griglia->addWidget(Edit_Abbuono, 1, 1);
  griglia->addWidget(new QLabel(QStringLiteral("Totale"), totali), 2, 0);
  griglia->addWidget(Edit_Totale, 2, 1);
  for (int i = 0; i < 3; ++i) {
    Label_Pag[i] = CreaControllo<QLabel>(totali, nomiLabel[i],
                                         QStringLiteral("Pagamento ") + QString::number(i + 1));
    Edit_Pag[i] = EditImporto(totali, nomiEdit[i], false);
    ComboBox_Pag[i] = CreaControllo<QComboBox>(totali, nomiCombo[i]);
    BitBtn_NumPag[i] = CreaControllo<QPushButton>(totali, nomiNumero[i],
                                                  QString::number(i + 1) + QStringLiteral(" p"));
    griglia->addWidget(Label_Pag[i], 3 + i, 0);
    griglia->addWidget(Edit_Pag[i], 3 + i, 1);
    griglia->addWidget(ComboBox_Pag[i], 3 + i, 2);
    // The filter notes which field was clicked last, which decides what the "=" button does.
    Edit_Pag[i]->installEventFilter(this);
    connect(Edit_Pag[i], &QLineEdit::editingFinished, this, [this, i] { PagamentoExit(i); });
    // This signal also fires when the code changes the selection; without the test, LeggiValori
    // would run halfway through MostraValori and overwrite values not yet shown.
    connect(ComboBox_Pag[i], &QComboBox::currentIndexChanged, this, [this] {
      if (mostrando_) return;
      LeggiValori();
      ColoriLotteria();
    });
    connect(BitBtn_NumPag[i], &QPushButton::clicked, this,
            [this, i] { ImpostaNumeroPagamenti(i + 1); });
  }
  BitBtn_Saldo = CreaControllo<QPushButton>(totali, "BitBtn_Saldo", QStringLiteral("="));
  BitBtn_Saldo->setToolTip(QStringLiteral("Imposta il pagamento  a saldo"));
  griglia->addWidget(Contenitore(platform::LayoutRiga(
                         {BitBtn_NumPag[0], BitBtn_NumPag[1], BitBtn_NumPag[2], BitBtn_Saldo})),
                     6, 1, 1, 2);
  griglia->addWidget(new QLabel(QStringLiteral("Resto"), totali), 7, 0);
  griglia->addWidget(Edit_Resto, 7, 1);
  // A click here cancels the "last click in a payment" state.
  Edit_Abbuono->installEventFilter(this);
  totali->setLayout(griglia);

  // Tax code, lottery code and the options.
  auto* opzioni = CreaControllo<QGroupBox>(this, "GroupBox_Opzioni", QString());
  CheckBox_CodFisc = CreaControllo<QCheckBox>(opzioni, "CheckBox_CodFisc",
                                              QStringLiteral("Stampa Codice Fiscale"));
  Edit_CodFisc = CreaControllo<QLineEdit>(opzioni, "Edit_CodFisc");
  BitBtn_GeneraCF = CreaControllo<QPushButton>(opzioni, "BitBtn_GeneraCF", QStringLiteral("..."));
  BitBtn_GeneraCF->setToolTip(QStringLiteral("Consente di generare il Codice Fiscale"));
  Label_Lotteria =
      CreaControllo<QLabel>(opzioni, "Label_Lotteria", QStringLiteral("Codice Lotteria"));
  Edit_Lotteria = CreaControllo<QLineEdit>(opzioni, "Edit_Lotteria");
  Label_Attenzione =
      CreaControllo<QLabel>(opzioni, "Label_Attenzione", QStringLiteral("<<< Attenzione!!!"));
  Label_Attenzione->setToolTip(
      QStringLiteral("Codice Lotteria non utilizzato se non si effettua un pagamento elettronico"));
  Label_Attenzione->setStyleSheet(QStringLiteral("color: red;"));
  CheckBox_Chiudi =
      CreaControllo<QCheckBox>(opzioni, "CheckBox_Chiudi", QStringLiteral("Chiudi lo scontrino"));
  CheckBox_Scarica =
      CreaControllo<QCheckBox>(opzioni, "CheckBox_Scarica", QStringLiteral("Scarica magazzino"));
  CheckBox_SoloReparto = CreaControllo<QCheckBox>(opzioni, "CheckBox_SoloReparto",
                                                  QStringLiteral("Stampa solo totale reparto"));
  CheckBox_Touch = CreaControllo<QCheckBox>(opzioni, "CheckBox_Touch",
                                            QStringLiteral("Visualizza da Touch-screen"));
  platform::LayoutFinestra(
      opzioni, {platform::LayoutRiga({CheckBox_CodFisc, Edit_CodFisc, BitBtn_GeneraCF}),
                platform::LayoutRiga({Label_Lotteria, Edit_Lotteria, Label_Attenzione}),
                CheckBox_Chiudi, CheckBox_Scarica, CheckBox_SoloReparto, CheckBox_Touch});

  Memo1 = CreaControllo<QPlainTextEdit>(this, "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setPlainText(TestoInizialeMemo);
  Memo1->setVisible(false);

  // Buttons.
  auto* pannello = CreaControllo<QFrame>(this, "Panel1");
  BitBtn_Parametri =
      CreaControllo<QPushButton>(pannello, "BitBtn_Parametri", QStringLiteral("Parametri"));
  BitBtn_Calcolatrice =
      CreaControllo<QPushButton>(pannello, "BitBtn_Calcolatrice", QStringLiteral("Calcolatrice"));
  BitBtn_Calcolatrice->setToolTip(QStringLiteral("Visualizza la calcolatrice"));
  BitBtn_Cassa = CreaControllo<QPushButton>(pannello, "BitBtn_Cassa", QStringLiteral("Cassa"));
  BitBtn_Stampa = CreaControllo<QPushButton>(pannello, "BitBtn_Stampa",
                                             QStringLiteral("Stampa Scontrino - F12"));
  BitBtn_Chiudi = CreaControllo<QPushButton>(pannello, "BitBtn_Chiudi", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(
      pannello, {platform::LayoutRiga({BitBtn_Parametri, BitBtn_Calcolatrice, platform::Elastico{},
                                       BitBtn_Cassa, BitBtn_Stampa, BitBtn_Chiudi})});
  ImpostaPannello(pannello);

  auto* finestra = platform::LayoutFinestra(
      this, {platform::LayoutRiga({GroupBox_Riepilogo, platform::LayoutColonna({totali, opzioni})}),
             Memo1, pannello});
  finestra->setMenuBar(MainMenu1);
  finestra->setStretchFactor(Memo1, 1);
  resize(820, 420);
  MantieniGeometria();

  // The combo boxes need their entries before MostraValori can select a payment kind in them.
  CaricaNomiPagamenti();

  connect(BitBtn_Stampa, &QPushButton::clicked, this, &TFormRegCas::StampaClick);
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &TFormRegCas::reject);
  connect(BitBtn_Cassa, &QPushButton::clicked, this, &TFormRegCas::CassaClick);
  connect(BitBtn_Calcolatrice, &QPushButton::clicked, this, &TFormRegCas::CalcolatriceClick);
  connect(BitBtn_Cortesia, &QPushButton::clicked, this, &TFormRegCas::CortesiaClick);
  connect(BitBtn_Parametri, &QPushButton::clicked, this, &TFormRegCas::ParametriClick);
  connect(BitBtn_GeneraCF, &QPushButton::clicked, this, &TFormRegCas::GeneraCFClick);
  connect(BitBtn_Saldo, &QPushButton::clicked, this, &TFormRegCas::SaldoClick);
  // The check boxes use clicked, which setChecked does not emit, so MostraValori cannot set off
  // these handlers and SoloRepartoClick is not entered again from its own refresh.
  connect(CheckBox_CodFisc, &QCheckBox::clicked, this, &TFormRegCas::CodFiscClick);
  connect(CheckBox_Chiudi, &QCheckBox::clicked, this, &TFormRegCas::CodFiscClick);
  connect(CheckBox_SoloReparto, &QCheckBox::clicked, this, &TFormRegCas::SoloRepartoClick);
  // textEdited reports typing only, while editingFinished below reformats the amount once the
  // field is left or confirmed.
  connect(Edit_Abbuono, &QLineEdit::textEdited, this, &TFormRegCas::AbbuonoChange);
  connect(Edit_Abbuono, &QLineEdit::editingFinished, this, &TFormRegCas::AbbuonoExit);
  // Return leads from the discount to the first payment and from there to the print button, so a
  // receipt can be completed from the keyboard.
  connect(Edit_Abbuono, &QLineEdit::returnPressed, this, [this] { Edit_Pag[0]->setFocus(); });
  connect(Edit_Pag[0], &QLineEdit::returnPressed, this, [this] { BitBtn_Stampa->setFocus(); });
  // textChanged also fires on setText, hence the test of mostrando_.
  connect(Edit_Lotteria, &QLineEdit::textChanged, this, [this] {
    if (mostrando_) return;
    LeggiValori();
    ColoriLotteria();
  });
}

// Refills the three lists, whose names may change with the register settings, and keeps the
// selected position. The flag is raised because clear and addItem change the current index and
// would otherwise count as a choice by the user.
void TFormRegCas::CaricaNomiPagamenti() {
  // The previous state is put back at the end instead of false, so that a call made while values
  // are being shown does not lift the guard too early.
  const bool prima = mostrando_;
  mostrando_ = true;
  for (int i = 0; i < 3; ++i) {
    const int indice = ComboBox_Pag[i]->currentIndex();
    ComboBox_Pag[i]->clear();
    for (int tipo = 0; tipo < NumeroTipiPagamento; ++tipo)
      ComboBox_Pag[i]->addItem(NomeTipoPagamentoPers(tipo));
    // An empty list has index -1, which becomes the first kind.
    ComboBox_Pag[i]->setCurrentIndex(std::max(indice, 0));
  }
  mostrando_ = prima;
}

// Writes Valori to every widget, so anything typed but not yet read by LeggiValori is lost.
// Handlers therefore read first, change Valori and then call this.
void TFormRegCas::MostraValori() {
  const bool prima = mostrando_;
  mostrando_ = true;
  Edit_Subtotale->setText(Valori.Subtotale);
  // Written only when different: setText moves the cursor to the end, which would disturb someone
  // typing in the middle of the amount, as AbbuonoChange comes here at each keystroke.
  if (Edit_Abbuono->text() != Valori.Abbuono) Edit_Abbuono->setText(Valori.Abbuono);
  Edit_Totale->setText(Valori.Totale);
  Edit_Resto->setText(Valori.Resto);
  for (int i = 0; i < 3; ++i) {
    if (Edit_Pag[i]->text() != Valori.Pagamento[i]) Edit_Pag[i]->setText(Valori.Pagamento[i]);
    // Kinds outside the list are brought to its nearest end, so an entry is always selected.
    ComboBox_Pag[i]->setCurrentIndex(
        std::clamp(Valori.TipoPagamento[i], 0, NumeroTipiPagamento - 1));
  }
  Edit_CodFisc->setText(Valori.CodiceFiscale);
  Edit_Lotteria->setText(Valori.CodiceLotteria);
  CheckBox_CodFisc->setChecked(Valori.StampaCodiceFiscale);
  CheckBox_Chiudi->setChecked(Valori.ChiudiScontrino);
  CheckBox_Chiudi->setVisible(Valori.ChiudiScontrinoVisibile);
  CheckBox_Scarica->setChecked(Valori.ScaricaMagazzino);
  CheckBox_SoloReparto->setChecked(Valori.SoloTotaleReparto);
  CheckBox_Touch->setChecked(Valori.VisualizzaTouch);
  Edit_CodFisc->setVisible(Valori.StampaCodiceFiscale);
  BitBtn_GeneraCF->setVisible(Valori.StampaCodiceFiscale);
  GroupBox_Riepilogo->setTitle(Valori.DidascaliaRiepilogo.isEmpty() ? QStringLiteral(" Riepilogo ")
                                                                    : Valori.DidascaliaRiepilogo);
  // The list already includes the heading row, so its size is the full row count of the grid.
  const QList<QStringList> righe = GrigliaRiepilogoScontrino(Valori);
  StringGrid1->setRowCount(int(righe.size()));
  StringGrid1->ImpostaFisse(1, 1);
  for (int r = 0; r < righe.size(); ++r) StringGrid1->Modello().ImpostaRiga(r, righe[r]);
  AdattaColonneAuto(*StringGrid1);
  const int n = std::clamp(Valori.NumeroPagamenti, 1, 3);
  // Hidden payments keep their text and kind and get them back when the count rises again.
  Label_Pag[2]->setVisible(n == 3);
  Edit_Pag[2]->setVisible(n == 3);
  ComboBox_Pag[2]->setVisible(n == 3);
  Label_Pag[1]->setVisible(n > 1);
  Edit_Pag[1]->setVisible(n > 1);
  ComboBox_Pag[1]->setVisible(n > 1);
  // The count moves one step at a time: from two payments one can go to one or three, from either
  // of those only to two.
  BitBtn_NumPag[0]->setEnabled(n == 2);
  BitBtn_NumPag[2]->setEnabled(n == 2);
  BitBtn_NumPag[1]->setEnabled(n != 2);
  mostrando_ = prima;
  // Works from Valori alone, so it can run after the guard has been put back.
  ColoriLotteria();
}

// The counterpart of MostraValori for what the user can edit. Subtotale, Totale and Resto are
// computed, and NumeroPagamenti has no field, so they are left alone. Run before the values have
// been shown, it would replace them with the contents of empty widgets.
void TFormRegCas::LeggiValori() {
  Valori.Abbuono = Edit_Abbuono->text();
  // All three payments are read, hidden ones included; the computations look at NumeroPagamenti to
  // decide which count.
  for (int i = 0; i < 3; ++i) {
    Valori.Pagamento[i] = Edit_Pag[i]->text();
    Valori.TipoPagamento[i] = std::max(ComboBox_Pag[i]->currentIndex(), 0);
  }
  Valori.CodiceFiscale = Edit_CodFisc->text();
  Valori.CodiceLotteria = Edit_Lotteria->text();
  Valori.StampaCodiceFiscale = CheckBox_CodFisc->isChecked();
  Valori.ChiudiScontrino = CheckBox_Chiudi->isChecked();
  Valori.ScaricaMagazzino = CheckBox_Scarica->isChecked();
  Valori.SoloTotaleReparto = CheckBox_SoloReparto->isChecked();
  Valori.VisualizzaTouch = CheckBox_Touch->isChecked();
}

// Must run before MostraRiepilogoScontrino, because grouping by department overwrites the rows in
// Valori and they cannot be rebuilt from the totals.
void TFormRegCas::ImpostaRigheOriginali(const RigheDocumento& righe) {
  righeOriginali_ = righe;
  // The work file lets the rows come back whole when "Stampa solo totale reparto" is
  // toggled; the copy in memory stands in for it when it cannot be written or read.
  SalvaRigheSuFile(righe, PercorsoFileTmp(FileRigheRegistratore), false);
}

// Expects the whole, ungrouped rows in Valori.Righe each time. Grouping comes first, since it
// works out VAT and departments from the single rows, and the preparation then rounds what is
// left. Both callers put the original rows in place beforehand.
void TFormRegCas::MostraRiepilogoScontrino() {
  if (Valori.SoloTotaleReparto) {
    if (const int sommate = RaggruppaPerReparto(Valori.Righe); sommate > 0)
      MostraTesto(MessaggioRepartiSommati(sommate));
  }
  const bool diverso = PreparaRiepilogoScontrino(Valori);
  MostraValori();
  // The warning follows the refresh, so the differing subtotal is already in its field when the
  // message appears.
  if (diverso) MostraTesto(TestoSubtotaleDiverso);
  // Until this point SoloRepartoClick ignores the check box, as there are no rows to go back to.
  riempita_ = true;
}

// Fields that are hidden or shown change the sum, so the totals are computed again even though no
// amount was edited.
void TFormRegCas::ImpostaNumeroPagamenti(int n) {
  if (!mostrando_) LeggiValori();
  Valori.NumeroPagamenti = std::clamp(n, 1, 3);
  // Makes room for the extra fields; going back to one payment does not shrink the window.
  if (n > 1 && height() < 480) resize(width(), 480);
  CalcolaTotaliScontrino(Valori);
  MostraValori();
}

// The warning appears when a lottery code is present but no payment in use is electronic. Relies
// on Valori being current, so handlers call LeggiValori beforehand.
void TFormRegCas::ColoriLotteria() {
  const bool visibile = Valori.LotteriaVisibile;
  Label_Lotteria->setVisible(visibile);
  Edit_Lotteria->setVisible(visibile);
  bool normale = true;
  if (visibile)
    normale = Valori.CodiceLotteria.trimmed().isEmpty() || PagamentoElettronicoScontrino(Valori);
  Label_Attenzione->setVisible(visibile && !normale);
  if (normale) {
    Edit_Lotteria->setStyleSheet(QString());
    Label_Lotteria->setStyleSheet(QString());
  } else {
    Edit_Lotteria->setStyleSheet(QStringLiteral("background-color: rgb(255, 183, 183);"));
    Label_Lotteria->setStyleSheet(QStringLiteral("color: red;"));
  }
}

// Used at opening and after the settings have been edited, when the dialect may be another one:
// the register's name, the payment names and the lottery field all depend on it. Ends by rewriting
// the widgets, so pending input has to be in Valori already.
void TFormRegCas::AggiornaRegistratore() {
  Nome1->setText(NomeRegistratoreScontrino());
  CaricaNomiPagamenti();
  const int dialetto = TipoRegistratoreCassa;
  Valori.LotteriaVisibile =
      ParametriEditor.LotteriaScontriniOk &&
      (dialetto == DialettoXonXoff || dialetto == DialettoWinEcrCom || dialetto == DialettoRch);
  MostraValori();
}

void TFormRegCas::StampaClick() {
  LeggiValori();
  const bool arrivato = InviaScontrino(Valori);
  Memo1->setPlainText(Valori.Istruzioni.join(QLatin1Char('\n')));
  // Sending may have filled the blank first payment with the Totale; this brings it to the screen,
  // also after a failure.
  MostraValori();
  if (!arrivato) {
    // The window stays open, so that the person can check the register and try again.
    Avvisa(TestoNonInviato);
    return;
  }
  // Set apart from closing, because the window may stay open after a successful print and be left
  // later with "Chiudi", which must still count as sent.
  Inviato = true;
  // With the instructions on view the window remains, so that the commands just sent can be read.
  if (!VisualizzaIstruzioni1->isChecked()) accept();
}

// Lets the cash screen edit the same Valori and sends the receipt if printing was asked for there.
// Returns true only after delivery; a false result covers both leaving without printing and a
// failed transmission.
bool TFormRegCas::ApriCassaDaScontrino() {
  LeggiValori();
  const bool stampa = ApriCassa(Valori);
  // Done even when nothing is to be printed, so that changes made on the cash screen appear here
  // with matching totals.
  CalcolaTotaliScontrino(Valori);
  MostraValori();
  if (!stampa) return false;
  const bool arrivato = InviaScontrino(Valori);
  Memo1->setPlainText(Valori.Istruzioni.join(QLatin1Char('\n')));
  MostraValori();
  if (!arrivato) {
    Avvisa(TestoNonInviato);
    return false;
  }
  Inviato = true;
  // With NuovaInterfacciaCassaOk this window is never shown and there is no dialog to accept; the
  // caller uses the returned value instead.
  if (isVisible() && !VisualizzaIstruzioni1->isChecked() && !NuovaInterfacciaCassaOk) accept();
  return true;
}

void TFormRegCas::CassaClick() {
  ApriCassaDaScontrino();
}

void TFormRegCas::SaldoClick() {
  LeggiValori();
  SaldaPagamentoScontrino(Valori, ultimoClickPagamento_);
  MostraValori();
}

void TFormRegCas::CalcolatriceClick() {
  ApriCalcolatrice(QString(), false);
}

// No signal of the tax-code field is connected, so the new text has to be read into Valori
// explicitly.
void TFormRegCas::GeneraCFClick() {
  Edit_CodFisc->setText(ApriCalcoloCodiceFiscale(QString(), QString(), QString(), true, QString(),
                                                 QString(), Edit_CodFisc->text()));
  LeggiValori();
}

// The courtesy receipt does not touch Inviato, so printing it does not make the sale's receipt
// count as sent.
void TFormRegCas::CortesiaClick() {
  LeggiValori();
  StampaScontrinoCortesia(Valori);
  if (VisualizzaIstruzioni1->isChecked()) {
    Memo1->setPlainText(Valori.Istruzioni.join(QLatin1Char('\n')));
    Memo1->setVisible(true);
  }
}

// The fields are read before the settings open because AggiornaRegistratore rewrites them all
// afterwards.
void TFormRegCas::ParametriClick() {
  LeggiValori();
  ServiziVicini().ApriDatiSistema(20);
  AggiornaRegistratore();
}

void TFormRegCas::VisualizzaIstruzioniClick() {
  Memo1->setVisible(VisualizzaIstruzioni1->isChecked());
}

// Starts again from the stored rows in both directions, as grouped rows cannot be split and single
// rows have already been rounded. The discount returns to the voucher's value and the payments are
// emptied by the new summary.
void TFormRegCas::SoloRepartoClick() {
  if (!riempita_) return;
  LeggiValori();
  RigheDocumento righe;
  // A file with another number of rows is not taken as a copy of this sale; the rows in memory are
  // used in its place.
  if (!CaricaRigheDaFile(righe, PercorsoFileTmp(FileRigheRegistratore)) ||
      righe.Conta() != righeOriginali_.Conta())
    righe = righeOriginali_;
  Valori.Righe = std::move(righe);
  MostraRiepilogoScontrino();
}

// Also serves "Chiudi lo scontrino", for which reading the state into Valori is all that matters.
void TFormRegCas::CodFiscClick() {
  LeggiValori();
  Edit_CodFisc->setVisible(Valori.StampaCodiceFiscale);
  BitBtn_GeneraCF->setVisible(Valori.StampaCodiceFiscale);
  ColoriLotteria();
}

void TFormRegCas::AbbuonoClick() {
  ultimoClickPagamento_ = false;
}

void TFormRegCas::PagamentoClick() {
  ultimoClickPagamento_ = true;
}

// Recomputes during typing but leaves the text as typed; reformatting at this point would change
// the number under the user's hands.
void TFormRegCas::AbbuonoChange() {
  if (mostrando_) return;
  LeggiValori();
  CalcolaTotaliScontrino(Valori);
  MostraValori();
}

void TFormRegCas::AbbuonoExit() {
  if (mostrando_) return;
  LeggiValori();
  // Now that the entry is complete, the amount takes its standard form before the totals are
  // computed from it.
  Valori.Abbuono = RiformattaImporto(Valori.Abbuono);
  CalcolaTotaliScontrino(Valori);
  MostraValori();
}

// Unlike the discount, a payment affects Resto only once its field is left or confirmed.
void TFormRegCas::PagamentoExit(int indice) {
  if (mostrando_) return;
  LeggiValori();
  Valori.Pagamento[std::size_t(indice)] = RiformattaImporto(Valori.Pagamento[std::size_t(indice)]);
  CalcolaTotaliScontrino(Valori);
  MostraValori();
}

// Only observes the clicks and passes the event on, so the field still gets its focus and cursor.
// Moving with the Tab key leaves the remembered state as it was.
bool TFormRegCas::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonPress) {
    if (oggetto == Edit_Abbuono)
      AbbuonoClick();
    else if (std::find(Edit_Pag.begin(), Edit_Pag.end(), oggetto) != Edit_Pag.end())
      PagamentoClick();
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Fits the columns again on showing, since the first fit was made while the window was still
// hidden.
void TFormRegCas::FormShow() {
  AdattaColonneAuto(*StringGrid1);
}

void TFormRegCas::ColoraCellaRiepilogo(int colonna, int riga,
                                       platform::AspettoCella& aspetto) const {
  // Row 0, the heading, counts as even and starts from the alternate colour.
  int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
  if (colonna == 2) sfondo = CambiaLuminosita(sfondo, -6);
  // Colours as 0xBBGGRR: description dark blue, quantity dark red, price red.
  int testo = 0x000000;
  if (colonna == 1) testo = 0x800000;
  if (colonna == 2) testo = 0x000080;
  if (colonna == 3) testo = 0x0000FF;
  DisegnaCellaGriglia(*StringGrid1, colonna, riga, false, colonna == 2 || colonna == 3, aspetto,
                      sfondo, testo, -1);
}

// Resets the two pieces of state that outlive a single receipt: the preview flag and that of the
// serial port.
void AzzeraStatoRegistratoreCassa() {
  ChiusoDaAnteprima = false;
  AzzeraStatoPortaRegistratore();
}

// Has four routes: the closing call and the touch call with the screen switched off send at once;
// otherwise the cash screen or this window opens. The two direct routes return early and leave the
// sale's payment block, the remembered options and tipoPagamento untouched. On the other two these
// are written back even when nothing was sent, so the caller has to look at the result.
bool StampaScontrinoFiscale(StatoVendita& stato, const RigheDocumento& righe,
                            const QString& testoTotale, const QString& codiceFiscale,
                            const QString& codiceLotteria, int& tipoPagamento, int chiamata) {
  bool errore = false;
  double atteso = testoTotale.trimmed().isEmpty()
                      ? 0
                      : ConvertiRealeFlag(testoTotale, CodiceImportiRegCas, errore);
  if (errore) atteso = 0;
  // Reset before the check for empty rows, so that a refused call does not leave the previous
  // receipt's discount factor behind.
  FattoreBuono = 1;
  if (chiamata < ChiamataChiusura && righe.Vuote()) {
    MostraErrore(QStringLiteral("Inserire prima gli articoli"));
    return false;
  }
  // Done before the window is built, because its constructor already reads the dialect.
  TipoRegistratoreCassa = std::clamp(TipoRegistratoreCassa, 0, 99);

  TFormRegCas finestra(QApplication::activeWindow());
  finestra.Valori = ValoriDaVendita(stato, righe, chiamata);
  // A reference, not a copy: everything the window changes is seen through v further down.
  ValoriScontrino& v = finestra.Valori;
  // Rounded to whole cents to match the comparison in PreparaRiepilogoScontrino: 12.34 becomes
  // 1234.
  v.TotaleAttesoCentesimi = std::llround(atteso * 100);
  v.NumeroPagamenti = 1;
  // The codes passed by the caller replace those that ValoriDaVendita took from the sale's state.
  v.CodiceFiscale = codiceFiscale;
  v.CodiceLotteria = codiceLotteria;
  finestra.ImpostaRigheOriginali(righe);
  finestra.AggiornaRegistratore();
  finestra.MostraRiepilogoScontrino();
  finestra.Memo1->setVisible(false);
  // A negative kind means no preference and leaves all three at 0; a kind that is too large
  // becomes the last one.
  if (tipoPagamento >= 0) {
    v.TipoPagamento.fill(std::min(tipoPagamento, NumeroTipiPagamento - 1));
    // The combo boxes must show the new kinds, or the next LeggiValori would read the old
    // selection back over them.
    finestra.MostraValori();
  }

  bool inviato = false;
  if (chiamata == ChiamataChiusura) {
    // The closing call goes straight to the serial dialect, whatever register is configured, and
    // sets the second argument that InviaScontrino leaves false.
    inviato = ScontrinoXonXoff(v, true);
    return inviato;
  }
  if (chiamata == ChiamataTouch && !v.VisualizzaTouch) {
    inviato = InviaScontrino(v);
    return inviato;
  }
  if (NuovaInterfacciaCassaOk) {
    inviato = finestra.ApriCassaDaScontrino();
  } else {
    QString caption;
    PrefissoCaption(CaptionRegCas, caption);
    finestra.setWindowTitle(caption);
    platform::MostraModale(finestra);
    // Reads the fields once more however the window was closed, so that the data handed back
    // matches what was last on screen.
    finestra.LeggiValori();
    CalcolaTotaliScontrino(v);
    inviato = finestra.Inviato;
  }
  // The payment block the conclusion of the sale reads.
  const auto importo = ValoreImportoScontrino;
  stato.NumeroPagamenti = std::clamp(v.NumeroPagamenti, 1, 3);
  // Cleared first, so that payments not in use do not keep amounts from an earlier receipt of the
  // same sale.
  stato.TipoPagamento1 = stato.TipoPagamento2 = stato.TipoPagamento3 = 0;
  stato.ImportoPagamento1 = stato.ImportoPagamento2 = stato.ImportoPagamento3 = 0;
  stato.TipoPagamento1 = v.TipoPagamento[0];
  stato.RestoPagamento = importo(v.Resto);
  stato.ImportoPagamento1 = importo(v.Pagamento[0]);
  if (v.NumeroPagamenti > 1) {
    stato.TipoPagamento2 = v.TipoPagamento[1];
    stato.ImportoPagamento2 = importo(v.Pagamento[1]);
  }
  if (v.NumeroPagamenti > 2) {
    stato.TipoPagamento3 = v.TipoPagamento[2];
    stato.ImportoPagamento3 = importo(v.Pagamento[2]);
  }
  // A voucher chosen or dropped on the touch screen is the sale's: its discount is in the
  // receipt, and the conclusion takes its points off the customer's card.
  if (v.BuonoScelto != stato.BuonoScelto) {
    // The voucher's number and its text are updated together; with no voucher the text is emptied.
    stato.BuonoScelto = v.BuonoScelto;
    stato.TestoBuonoScelto = v.BuonoScelto > 0 ? TestoBuono(LeggiValoreBuono(v.BuonoScelto),
                                                            LeggiPuntiBuono(v.BuonoScelto))
                                               : QString();
  }
  // The options become the starting values of the next receipt, where ValoriDaVendita reads them.
  CassaStampaCodFiscOk = v.StampaCodiceFiscale;
  CassaScaricaMagazzinoOk = v.ScaricaMagazzino;
  CassaSoloTotaleRepartoOk = v.SoloTotaleReparto;
  CassaTouchScreenOk = v.VisualizzaTouch;
  // Hands the first payment's kind back to the caller, overwriting the preference that came in.
  tipoPagamento = v.TipoPagamento[0];
  return inviato;
}

}  // namespace qo
