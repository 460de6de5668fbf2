/*
 * Shows an invoice's delivery-note references beside the notes stored for the same counterpart,
 * marks which ones match, and updates the matched notes on request. The constructor builds the
 * controls, proposes a period, lists the references and runs a first search; each later search
 * rebuilds the stored list and matches it again. The references, the stored notes and their marks
 * are kept in vectors, where entry i is shown in grid row i + 1 because row 0 holds the headings.
 * The period and the three options are carried from one opening to the next through shared
 * settings.
 */
#include "document_lines/delivery_notes/delivery_note_check_window.h"

#include "document_header/current_document.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/control_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

namespace qo {

namespace {

// Columns of the two grids.
constexpr int ColFatCheck = 3;
// These two positions follow the order of the headings written in PButton_Ric_DdTClick: N., Doc.,
// DdT N., Data, Trasf, Check. A column added there shifts them, and the colouring and MostraSpunte
// depend on them.
constexpr int ColInsTrasf = 4;
constexpr int ColInsCheck = 5;

// Cell colours of the check marks and of the transferred notes.
const QColor ColoreDdtTrasferito(0xFF, 0xE0, 0xA0);
const QColor ColoreDdtOk(0xB0, 0xF0, 0xB0);
const QColor ColoreDdtMancante(0xFF, 0xA0, 0xA0);
const QColor ColoreDdtAggiornato(0xA0, 0xC8, 0xFF);

// An entry without a mark, such as a stored note that no reference names, falls through to white.
QColor ColoreSpunta(const QString& spunta) {
  if (spunta == SpuntaDdtOk) return ColoreDdtOk;
  if (spunta == SpuntaDdtMancante) return ColoreDdtMancante;
  if (spunta == SpuntaDdtAggiornato) return ColoreDdtAggiornato;
  return Qt::white;
}

QDate QDataDi(int giorno, int mese, int anno) {
  return QDate(anno, mese, giorno);
}

// Gives a picker's date in the same encoding as the stored keys, so that CercaDdtInseriti can
// compare the two as integers.
int ChiaveDi(const QDate& data) {
  return CodificaData31(data.day(), data.month(), data.year());
}

// A label that runs a routine when clicked.
class ClicEtichetta : public QObject {
 public:
  // The filter is made a child of the label, which deletes it; that is why the callers keep no
  // pointer to it.
  ClicEtichetta(QLabel* etichetta, std::function<void()> azione)
      : QObject(etichetta), azione_(std::move(azione)) {
    etichetta->installEventFilter(this);
  }
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    // Release of any mouse button counts as a click. The event is then passed on, so the label
    // still handles it as usual.
    if (evento->type() == QEvent::MouseButtonRelease) azione_();
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  std::function<void()> azione_;
};

}  // namespace

TFormContrDdT::TFormContrDdT(Documento fattura, QWidget* genitore)
    : QDialog(genitore), fattura_(std::move(fattura)) {
  using platform::CreaControllo;
  setObjectName(QStringLiteral("TFormContrDdT"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Controllo DdT"));

  // Set before the controls are built, because the series names, the default series and the first
  // search all depend on it.
  tipoDdt_ = TipoDdtPerFattura(fattura_.Tipo);

  auto* gruppoFat = CreaControllo<QGroupBox>(this, "GroupBox_Fat",
                                             QStringLiteral(" DdT trovati in questa Fattura "));
  JvSg_DdT_Fat = new platform::Griglia(gruppoFat, "JvSg_DdT_Fat", 4, 2, 1, 0);
  Button_StampaFat =
      CreaControllo<QPushButton>(gruppoFat, "Button_StampaFat", QStringLiteral("Stampa"));
  platform::LayoutFinestra(gruppoFat, {JvSg_DdT_Fat, platform::RigaPulsanti({Button_StampaFat})});

  auto* gruppoIns = CreaControllo<QGroupBox>(
      this, "GroupBox_Ins", QStringLiteral(" DdT trovati fra quelli inseriti nel bollettario "));
  JvSg_DdT_Ins = new platform::Griglia(gruppoIns, "JvSg_DdT_Ins", 6, 2, 1, 0);
  Button_StampaIns =
      CreaControllo<QPushButton>(gruppoIns, "Button_StampaIns", QStringLiteral("Stampa"));
  platform::LayoutFinestra(gruppoIns, {JvSg_DdT_Ins, platform::RigaPulsanti({Button_StampaIns})});

  Splitter1 = CreaControllo<QSplitter>(this, "Splitter1");
  Splitter1->addWidget(gruppoFat);
  Splitter1->addWidget(gruppoIns);

  QStringList serie = ElencoNomiBollettari(tipoDdt_);
  // One column per series, held between 1 and 6: 3 series give 3 columns, 8 give 6, and an empty
  // list still gives 1.
  RadioGroup_Boll = new platform::GruppoRadio(
      this, "RadioGroup_Boll", QStringLiteral(" Bollettario DdT da analizzare "), serie,
      std::max<int>(1, std::min<int>(6, int(serie.size()))));
  RadioGroup_Boll->ImpostaItemIndex(BollettarioPredefinito(tipoDdt_));
  // The group is hidden when there is no choice to make, but SerieScelta goes on reading its
  // selected index.
  RadioGroup_Boll->setVisible(NumeroBollettari(tipoDdt_) > 1);

  DateTimePicker1 = CreaControllo<QDateEdit>(this, "DateTimePicker1");
  DateTimePicker2 = CreaControllo<QDateEdit>(this, "DateTimePicker2");
  for (QDateEdit* d : {DateTimePicker1, DateTimePicker2}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  Label7_gg = CreaControllo<QLabel>(this, "Label7_gg");
  Label7_mm = CreaControllo<QLabel>(this, "Label7_mm");
  Label7_aa = CreaControllo<QLabel>(this, "Label7_aa");
  ComboBox_Per = CreaControllo<QComboBox>(this, "ComboBox_Per");
  ComboBox_Per->addItems(VociPeriodo());
  PButton_Ric_DdT =
      CreaControllo<QPushButton>(this, "PButton_Ric_DdT", QStringLiteral("Ricerca DdT"));
  CheckBox1_RifFat = CreaControllo<QCheckBox>(this, "CheckBox1_RifFat",
                                              QStringLiteral("Il Riferimento a questa Fattura"));
  CheckBox2_Dett = CreaControllo<QCheckBox>(
      this, "CheckBox2_Dett", QStringLiteral("Il Dettaglio presente in questa Fattura"));
  CheckBox_Trasf = CreaControllo<QCheckBox>(this, "CheckBox_Trasf",
                                            QStringLiteral("Controlla la spunta \"Trasferito\""));
  Button_AggDdT = CreaControllo<QPushButton>(this, "Button_AggDdT", QStringLiteral("Aggiorna DdT"));
  Button_OptCol = CreaControllo<QPushButton>(this, "Button_OptCol", QStringLiteral("Colonne"));
  Button_OptCol->setToolTip(QStringLiteral(
      "Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));

  auto* da = CreaControllo<QLabel>(this, "Label_Da", QStringLiteral("da"));
  auto* a = CreaControllo<QLabel>(this, "Label_A", QStringLiteral(" a "));
  platform::LayoutFinestra(
      this, {RadioGroup_Boll,
             platform::LayoutRiga({Label7_gg, Label7_mm, Label7_aa, platform::Spazio{12}, da,
                                   DateTimePicker1, a, DateTimePicker2, ComboBox_Per,
                                   PButton_Ric_DdT, platform::Elastico{}}),
             Splitter1,
             platform::LayoutRiga(
                 {CheckBox1_RifFat, CheckBox2_Dett, CheckBox_Trasf, platform::Elastico{}}),
             platform::RigaPulsanti({Button_AggDdT, Button_OptCol, BitBtn2})});
  resize(1000, 600);

  connect(PButton_Ric_DdT, &QPushButton::clicked, this, &TFormContrDdT::PButton_Ric_DdTClick);
  connect(Button_AggDdT, &QPushButton::clicked, this, &TFormContrDdT::Button_AggDdTClick);
  connect(Button_OptCol, &QPushButton::clicked, this, &TFormContrDdT::Button_OptColClick);
  connect(Button_StampaFat, &QPushButton::clicked, this, &TFormContrDdT::Button_StampaFatClick);
  connect(Button_StampaIns, &QPushButton::clicked, this, &TFormContrDdT::Button_StampaInsClick);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormContrDdT::BitBtn2Click);
  for (QCheckBox* c : {CheckBox1_RifFat, CheckBox2_Dett, CheckBox_Trasf})
    connect(c, &QCheckBox::toggled, this, &TFormContrDdT::CheckBoxClick);
  // The activated signal comes from the user's choices only, not from setCurrentIndex; this is why
  // the constructor applies a remembered period with an explicit call.
  connect(ComboBox_Per, &QComboBox::activated, this, &TFormContrDdT::ComboBox_PerChange);
  connect(Splitter1, &QSplitter::splitterMoved, this, &TFormContrDdT::Button_OptColClick);
  new ClicEtichetta(Label7_gg, [this] { ImpostaPeriodoEtichetta(1); });
  new ClicEtichetta(Label7_mm, [this] { ImpostaPeriodoEtichetta(2); });
  new ClicEtichetta(Label7_aa, [this] { ImpostaPeriodoEtichetta(3); });

  // Installs the colouring rule of a grid. The colours are worked out from the cell texts at
  // painting time, so changing a mark's text is enough to change its colour.
  const auto colora = [](platform::Griglia* g, int colCheck, int colTrasf) {
    g->ColoraCella = [g, colCheck, colTrasf](int colonna, int riga, platform::AspettoCella& c) {
      // Fixed cells, the heading row and the current cell keep the look the grid gives them.
      if (c.fissa || riga < 1 || c.corrente) return;
      if (colonna != colCheck && colonna != colTrasf)
        c.sfondo = Qt::white;
      else if (colTrasf >= 0 && g->Cella(colTrasf, riga) == QStringLiteral("Tr"))
        c.sfondo = ColoreDdtTrasferito;
      else
        c.sfondo = ColoreSpunta(g->Cella(colCheck, riga));
    };
  };
  // The invoice grid has no transferred column: -1 matches no column and switches off the "Tr"
  // test, which would otherwise read a cell outside the grid.
  colora(JvSg_DdT_Fat, ColFatCheck, -1);
  colora(JvSg_DdT_Ins, ColInsCheck, ColInsTrasf);

  // The invoice's references, and the period from the first of the month before the invoice's
  // to its date, unless a remembered period replaces it.
  const Rec_TestFatt2v& t = fattura_.Testata.REC;
  Label7_gg->setText(QString::asprintf(" %02d ", int(t.DGG)));
  Label7_mm->setText(NomeMese(t.DMM));
  Label7_aa->setText(QString::number(t.DAA));
  int g = 0, m = 0, y = 0;
  InizioPeriodoDdt(t.DGG, t.DMM, t.DAA, g, m, y);
  DateTimePicker1->setDate(QDataDi(g, m, y));
  DateTimePicker2->setDate(QDataDi(t.DGG, t.DMM, t.DAA));
  // Entry 0 leaves the proposed period in place. The upper limit keeps out a remembered index that
  // the list does not have.
  if (ControlloDdtPeriodo > 0 && ControlloDdtPeriodo < ComboBox_Per->count()) {
    ComboBox_Per->setCurrentIndex(ControlloDdtPeriodo);
    ImpostaPeriodoDaCombo(*DateTimePicker1, *DateTimePicker2, *ComboBox_Per, t.DAA);
  }
  // The references must be loaded before the search, which ends by matching against them, and the
  // dates must already be set because the search reads them from the pickers.
  RiempiFattura();
  PButton_Ric_DdTClick();

  CheckBox1_RifFat->setChecked(ControlloDdtRifFatturaOk);
  CheckBox2_Dett->setChecked(ControlloDdtDettaglioOk);
  CheckBox_Trasf->setChecked(ControlloDdtTrasferitoOk);
  // Called directly because toggled is not emitted when setChecked leaves a box as it was; with
  // all three options off, the button would otherwise stay enabled.
  CheckBoxClick();
}

void TFormContrDdT::RiempiFattura() {
  platform::Griglia& g = *JvSg_DdT_Fat;
  // Besides giving the list, this call tags the rows of fattura_ with their note numbers, which
  // the detail option of AggiornaDdt needs.
  riferimenti_ = RiferimentiDdtFattura(fattura_.Righe);
  // Never fewer than two rows: the headings and one line, which stays blank when there are no
  // references.
  g.setRowCount(std::max<int>(2, int(riferimenti_.size()) + 1));
  g.Modello().Svuota(0, 0);
  g.Modello().ImpostaRiga(0, {QStringLiteral("N."), QStringLiteral("Doc."), QStringLiteral("Data"),
                              QStringLiteral("Check")});
  for (std::size_t i = 0; i < riferimenti_.size(); ++i)
    g.Modello().ImpostaRiga(int(i) + 1, {QString::number(i + 1), riferimenti_[i].numero,
                                         riferimenti_[i].data, QString()});
}

// A negative index means that no series is selected; the default series of the note type is used
// then.
int TFormContrDdT::SerieScelta() const {
  const int i = RadioGroup_Boll->ItemIndex();
  return i >= 0 ? i : BollettarioPredefinito(tipoDdt_);
}

void TFormContrDdT::PButton_Ric_DdTClick() {
  bool letti = true;
  inseriti_ =
      CercaDdtInseriti(tipoDdt_, fattura_.Anno, SerieScelta(), fattura_.Testata.REC.NOMECLIFATT,
                       ChiaveDi(DateTimePicker1->date()), ChiaveDi(DateTimePicker2->date()), letti);
  platform::Griglia& g = *JvSg_DdT_Ins;
  g.setRowCount(std::max<int>(2, int(inseriti_.size()) + 1));
  g.Modello().Svuota(0, 0);
  // "Doc." heads the progressive here, while in the invoice grid it heads the referenced number;
  // the document number of a stored note is under "DdT N.".
  g.Modello().ImpostaRiga(
      0, {QStringLiteral("N."), QStringLiteral("Doc."), QStringLiteral("DdT N."),
          QStringLiteral("Data"), QStringLiteral("Trasf"), QStringLiteral("Check")});
  for (std::size_t i = 0; i < inseriti_.size(); ++i) {
    const DdtInserito& d = inseriti_[i];
    g.Modello().ImpostaRiga(
        int(i) + 1,
        {QString::number(i + 1), QString::number(d.progressivo), QString::number(d.numero), d.data,
         d.trasferito ? QStringLiteral("Tr") : QString(), QString()});
  }
  // Matching starts afresh at each search, so a note shown as "Aggiornato" goes back to "Ok" if it
  // is still listed and referenced.
  AbbinaDdt(riferimenti_, inseriti_, spunteFattura_, spunteInseriti_);
  MostraSpunte();
  Button_OptColClick();
}

// Rewrites the check columns alone. After an update the Trasf column therefore keeps what the last
// search found, until the next search.
void TFormContrDdT::MostraSpunte() {
  for (std::size_t i = 0; i < spunteFattura_.size(); ++i)
    JvSg_DdT_Fat->ImpostaCella(ColFatCheck, int(i) + 1, spunteFattura_[i]);
  for (std::size_t i = 0; i < spunteInseriti_.size(); ++i)
    JvSg_DdT_Ins->ImpostaCella(ColInsCheck, int(i) + 1, spunteInseriti_[i]);
  // Repaints both grids so that the colours derived from the marks follow the new texts.
  JvSg_DdT_Fat->viewport()->update();
  JvSg_DdT_Ins->viewport()->update();
}

void TFormContrDdT::Button_AggDdTClick() {
  OpzioniAggiornaDdt opzioni;
  opzioni.riferimentoFattura = CheckBox1_RifFat->isChecked();
  opzioni.dettaglio = CheckBox2_Dett->isChecked();
  opzioni.controllaTrasferiti = CheckBox_Trasf->isChecked();
  // Same condition as the enabling of the button in CheckBoxClick; the two have to change
  // together.
  if (!opzioni.riferimentoFattura && !opzioni.dettaglio && !opzioni.controllaTrasferiti) return;
  // Confirmation is asked only for the detail, the one option that deletes rows already in the
  // notes. A refusal comes before any note is read or written.
  if (opzioni.dettaglio &&
      !Conferma(QStringLiteral(
          "Il Riporto del dettaglio comporta la cancellazione dell'eventuale dettaglio contenuto "
          "nei corrispondenti DdT trovati. Continuo?")))
    return;
  // The marks are passed by reference and changed in place, so MostraSpunte must follow to show
  // which notes were saved.
  const EsitoAggiornaDdt esito =
      AggiornaDdt(fattura_, tipoDdt_, SerieScelta(), inseriti_, spunteInseriti_, opzioni);
  MostraSpunte();
  // Each name begins with a blank, so two failures read " N.12-05/03/2024; N.15-07/03/2024".
  if (!esito.errori.isEmpty())
    MostraErrore(QStringLiteral("I seguenti DdT non sono stati aggiornati:") +
                 esito.errori.join(QLatin1Char(';')));
  // The list holds the notes already transferred when they were read, not those marked by this
  // same run.
  if (opzioni.controllaTrasferiti) {
    if (!esito.giaTrasferiti.isEmpty())
      MostraTesto(QStringLiteral("I seguenti DdT ") + esito.giaTrasferiti +
                  QStringLiteral("erano già stati trasferiti"));
    else
      MostraTesto(QStringLiteral("Tutti i DdT erano da trasferire"));
  }
}

// The caption changes to "Controlla DdT" when only the transferred check is on, since AggiornaDdt
// then writes nothing.
void TFormContrDdT::CheckBoxClick() {
  const bool rif = CheckBox1_RifFat->isChecked();
  const bool dett = CheckBox2_Dett->isChecked();
  const bool trasf = CheckBox_Trasf->isChecked();
  Button_AggDdT->setEnabled(rif || dett || trasf);
  Button_AggDdT->setText(trasf && !rif && !dett ? QStringLiteral("Controlla DdT")
                                                : QStringLiteral("Aggiorna DdT"));
}

// Changes the two dates only; the list of stored notes stays as it is until the search button is
// pressed. The invoice's year is passed as the year of the period.
void TFormContrDdT::ComboBox_PerChange() {
  ImpostaPeriodoDaCombo(*DateTimePicker1, *DateTimePicker2, *ComboBox_Per,
                        fattura_.Testata.REC.DAA);
}

// Sets the period from the clicked part of the invoice's date: 1 the day, 2 the month, anything
// else the year. For an invoice of 15/04/2024 these are 15/04 to 15/04, 01/04 to 30/04 and 01/01
// to 31/12. No search is started.
void TFormContrDdT::ImpostaPeriodoEtichetta(int tipo) {
  const Rec_TestFatt2v& t = fattura_.Testata.REC;
  if (tipo == 1) {
    DateTimePicker1->setDate(QDataDi(t.DGG, t.DMM, t.DAA));
    DateTimePicker2->setDate(QDataDi(t.DGG, t.DMM, t.DAA));
  } else if (tipo == 2) {
    DateTimePicker1->setDate(QDataDi(1, t.DMM, t.DAA));
    DateTimePicker2->setDate(QDataDi(GiorniDelMese(t.DMM, t.DAA), t.DMM, t.DAA));
  } else {
    DateTimePicker1->setDate(QDataDi(1, 1, t.DAA));
    DateTimePicker2->setDate(QDataDi(31, 12, t.DAA));
  }
}

// Shared by the button, the splitter, each search and each resize, so both grids are refitted
// whichever of them changed.
void TFormContrDdT::Button_OptColClick() {
  AdattaTutteColonneJv(*JvSg_DdT_Fat);
  AdattaTutteColonneJv(*JvSg_DdT_Ins);
}

// Uses both grids, so they must exist before the first resize event is delivered; the constructor
// creates them ahead of its own resize call.
void TFormContrDdT::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  Button_OptColClick();
}

void TFormContrDdT::Button_StampaFatClick() {
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += QStringLiteral(" DdT trovati in questa Fattura ");
  // With the headings in row 0, the number of references is also the index of the last filled row;
  // it is 0 when there are none, which stops short of the blank line kept in the grid.
  ServiziVicini().StampaTesto(TabellaDaGriglia(*JvSg_DdT_Fat), 58, titolo, configurazioneStampa_, 0,
                              int(riferimenti_.size()), 0, -1);
}

void TFormContrDdT::Button_StampaInsClick() {
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += QStringLiteral(" DdT trovati fra quelli inseriti nel bollettario ");
  // Counted like the other print, on the stored notes of the last search. Both prints share
  // configurazioneStampa_, so a change made to it through one is seen by the other.
  ServiziVicini().StampaTesto(TabellaDaGriglia(*JvSg_DdT_Ins), 59, titolo, configurazioneStampa_, 0,
                              int(inseriti_.size()), 0, -1);
}

void TFormContrDdT::BitBtn2Click() {
  accept();
}

void ApriControlloDdT() {
  Documento fattura = CopiaDocumentoAttivo();
  fattura.Righe = std::move(DocumentoAttivo().Righe);
  TFormContrDdT finestra(std::move(fattura));
  QString titolo;
  PrefissoCaption(finestra.windowTitle(), titolo);
  finestra.setWindowTitle(titolo);
  platform::MostraModale(finestra);
  // Read back after the modal window has closed but while the object still exists. The result of
  // the dialog is not consulted, so the choices are remembered however the window was closed, and
  // the next constructor restores them.
  ControlloDdtPeriodo = finestra.ComboBox_Per->currentIndex();
  ControlloDdtRifFatturaOk = finestra.CheckBox1_RifFat->isChecked();
  ControlloDdtDettaglioOk = finestra.CheckBox2_Dett->isChecked();
  ControlloDdtTrasferitoOk = finestra.CheckBox_Trasf->isChecked();
}

}  // namespace qo
