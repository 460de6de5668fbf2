/*
 * Lets the user choose period, series and kind of check, runs the scan and shows its rows in a
 * table that can be searched and printed. ControlloInvioFattureSdi drives it: stored settings go
 * into the controls, Parametri reads the controls back for the scan, and the count decides whether
 * a start-up run shows anything. The settings therefore have to be loaded before the first scan.
 * They are shared program variables, written again once the window has closed. The Controllo
 * button repeats the same scan with whatever the controls then hold.
 */
#include "einvoice/deadline_check_window.h"

#include "documents/store/document_access.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/grids/text_table.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace qo {

namespace {

constexpr int ColonneTabella = 10;
// The heading row plus 100 results; the 101st invoice makes the table grow by RigheAggiunte, to
// 131 rows.
constexpr int RigheIniziali = 101;
constexpr int RigheAggiunte = 30;

// Colours of the table (0xBBGGRR).
constexpr int ColoreGiorni = 0x0000FF;
// The low byte is red, so this is a dark red, while ColoreNome below, with its value in the high
// byte, is a dark blue.
constexpr int ColoreFattura = 0x000080;
constexpr int ColoreNome = 0x800000;
constexpr int ColoreBianco = 0xFFFFFF;
constexpr int ColoreCellaTrovata = 0x00F200;
constexpr int ColoreRigaTrovata = 0xA6FFA6;

// Built once, at the first call. Titles and cells are matched by position alone, so the ten
// entries must keep the order of CelleControlloInvio.
const QStringList& TitoliTabella() {
  static const QStringList titoli = {
      QStringLiteral("N."),   QStringLiteral("gg"),    QStringLiteral("Doc."),
      QStringLiteral("Data"), QStringLiteral("Fat"),   QStringLiteral("Stato"),
      QStringLiteral("Nome"), QStringLiteral("Tot.Doc."), QStringLiteral("File XML"),
      QStringLiteral("/B")};
  return titoli;
}

}  // namespace

// Creates the controls with their defaults, lays them out and connects the buttons; it neither
// reads the settings nor scans. The date set here matters later, because CaricaImpostazioni leaves
// it alone when no usable date is stored.
TFormContr_FE::TFormContr_FE(QWidget* genitore)
    : FinestraModale(genitore, "FormContr_FE",
                     QStringLiteral("Controllo Invio Fatture entro i termini")) {
  using platform::CreaControllo;
  CheckBox1 = CreaControllo<QCheckBox>(
      this, "CheckBox1",
      QStringLiteral("Effettuare il controllo automatico  all’avvio del programma"));
  SpinEdit1 = CreaControllo<QSpinBox>(this, "SpinEdit1");
  SpinEdit1->setRange(0, 9999);
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" controllare "),
                                          {QStringLiteral("invio SdI"), QStringLiteral("dati SdI")});
  DateTimePicker1 = CreaControllo<QDateEdit>(this, "DateTimePicker1");
  DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setDate(QDate(2019, 1, 1));
  GroupBox_Boll = CreaControllo<QGroupBox>(this, "GroupBox_Boll",
                                           QStringLiteral(" Bollettari da Controllare"));
  CheckListBox_Boll = CreaControllo<QListWidget>(GroupBox_Boll, "CheckListBox_Boll");
  CheckListBox_Boll->setMaximumHeight(90);
  Button_Tutti = CreaControllo<QPushButton>(GroupBox_Boll, "Button_Tutti", QStringLiteral("Tutti"));
  platform::LayoutFinestra(GroupBox_Boll, {CheckListBox_Boll, Button_Tutti});
  Label_Conta = CreaControllo<QLabel>(this, "Label_Conta");
  JvSg = new platform::Griglia(this, "JvSg", ColonneTabella, RigheIniziali, 1, 0);
  // The grid calls back for the look of a cell, so colours are worked out from the row number and
  // the found cell at painting time and are not stored with the rows.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    ColoraCella(colonna, riga, aspetto);
  };
  BitBtn_Contr = CreaControllo<QPushButton>(this, "BitBtn_Contr", QStringLiteral("Controllo"));
  BitBtn_Contr->setToolTip(QStringLiteral(
      "Controlla se fra le fatture selezionate ci sono fatture non ancora inviate allo SdI"));
  SpeedButton_Cerca = CreaControllo<QPushButton>(this, "SpeedButton_Cerca", QStringLiteral("Cerca"));
  SpeedButton_Continua =
      CreaControllo<QPushButton>(this, "SpeedButton_Continua", QStringLiteral("Continua"));
  // There is nothing to continue until a search has found something; CercaClick sets the state
  // after each search.
  SpeedButton_Continua->setEnabled(false);
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));

  auto etichetta = [this](const char* nome, const QString& testo) -> QWidget* {
    return CreaControllo<QLabel>(this, nome, testo);
  };
  auto* pannello = new QWidget(this);
  pannello->setObjectName(QStringLiteral("Panel1"));
  pannello->setLayout(platform::LayoutRiga({BitBtn_Contr, SpeedButton_Cerca, SpeedButton_Continua,
                                            BitBtn_Stampa, platform::Elastico{}, BitBtn_Chiudi}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {CheckBox1,
       platform::LayoutRiga(
           {platform::LayoutColonna(
                {platform::LayoutRiga({etichetta("Label1", QStringLiteral("Controlla le Fatture dal")),
                                       DateTimePicker1, platform::Elastico{}}),
                 platform::LayoutRiga(
                     {etichetta("Label2",
                                QStringLiteral("e non considerare quelle emesse negli ultimi")),
                      SpinEdit1, etichetta("Label3", QStringLiteral(" giorni")),
                      platform::Elastico{}}),
                 RadioGroup1}),
            GroupBox_Boll, platform::Elastico{}}),
       Label_Conta, JvSg, pannello});
  resize(980, 620);
  MantieniGeometria();

  connect(BitBtn_Contr, &QPushButton::clicked, this, [this] { EseguiControlloInvio(); });
  connect(Button_Tutti, &QPushButton::clicked, this, [this] { Button_TuttiClick(); });
  connect(SpeedButton_Cerca, &QPushButton::clicked, this, [this] { CercaClick(false); });
  connect(SpeedButton_Continua, &QPushButton::clicked, this, [this] { CercaClick(true); });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { StampaClick(); });
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
  // A click drops the search highlight. The whole viewport is repainted because the highlight
  // covers a full row, which may be far from the clicked cell.
  connect(JvSg, &platform::Griglia::cellClicked, this, [this](int, int) {
    AzzeraCellaTrovata();
    JvSg->viewport()->update();
  });
}

void TFormContr_FE::CaricaImpostazioni() {
  CheckBox1->setChecked(ControlloFEAllAvvioOk);
  SpinEdit1->setValue(std::max(0, ControlloFeGiorni));
  RadioGroup1->ImpostaItemIndex(ControlloFeModo ? 1 : 0);
  // The same threshold as in DataInizialeControllo: with 999 or less the picker keeps 1 January
  // 2019 from the constructor.
  if (ControlloFeData > 999) {
    int g = 0, m = 0, a = 0;
    DataInizialeControllo(ControlloFeData, g, m, a);
    DateTimePicker1->setDate(QDate(a, m, g));
  }
  MostraListaBollettari(*GroupBox_Boll, *CheckListBox_Boll, ElencoNomiBollettari(TipoDocFattura),
                        BollettarioCorrente(TipoDocFattura));
  // The ticks can be set only after the list has been filled above. isHidden() is used because
  // isVisible() is false for every control until the window itself is shown.
  if (!GroupBox_Boll->isHidden() && !ControlloFeBollettari.isEmpty())
    ImpostaSpunteLista2(*CheckListBox_Boll, ControlloFeBollettari);
  Button_Tutti->setVisible(CheckListBox_Boll->count() >= 2);
  AggiornaTutti();
}

// Const for the window only: it writes the shared settings. The date goes back as the integer date
// value that CaricaImpostazioni reads.
void TFormContr_FE::SalvaImpostazioni() const {
  ControlloFEAllAvvioOk = CheckBox1->isChecked();
  ControlloFeGiorni = SpinEdit1->value();
  ControlloFeModo = RadioGroup1->ItemIndex() == 1;
  const QDate d = DateTimePicker1->date();
  ControlloFeData = static_cast<int>(DataInDateTime(d.day(), d.month(), d.year()));
  ControlloFeBollettari = LeggiSpunteLista2(*CheckListBox_Boll);
}

ParametriControlloInvio TFormContr_FE::Parametri() const {
  ParametriControlloInvio p;
  p.giorniEsclusi = SpinEdit1->value();
  p.tipo = std::max(0, RadioGroup1->ItemIndex());
  const QDate d = DateTimePicker1->date();
  p.giorno = d.day();
  p.mese = d.month();
  p.anno = d.year();
  // The position in the list is the series index: ticking the first and third items gives 0 and 2,
  // series A and C. With the list hidden the series is A. The first scan runs before the window is
  // shown, so isVisible() here would ignore the ticks.
  if (!GroupBox_Boll->isHidden()) {
    for (int i = 0; i < CheckListBox_Boll->count(); ++i)
      if (CheckListBox_Boll->item(i)->checkState() == Qt::Checked) p.serie.push_back(i);
  } else {
    p.serie.push_back(0);
  }
  return p;
}

// Brings the table back to its starting size, so rows added by a longer earlier scan go away, and
// writes the headings after the clearing that could remove them. The right-aligned columns are
// days, document number and total, the same three that ColoraCella treats as right-aligned.
void TFormContr_FE::PreparaTabella() {
  ImpostaAspettoGrigliaJv(*JvSg);
  JvSg->setColumnCount(ColonneTabella);
  JvSg->setRowCount(RigheIniziali);
  JvSg->Modello().Svuota(1, 0);
  JvSg->Modello().ImpostaRiga(0, TitoliTabella());
  for (int c : {1, 2, 7}) JvSg->ImpostaAllineamento(c, Qt::AlignRight);
}

// Reads the controls once into p, so the text above the table speaks of the same kind that was
// scanned. The wait cursor and the suspended updates each need their closing call: an early return
// added in between would leave the program with a wait cursor or the table without updates.
int TFormContr_FE::EseguiControlloInvio() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  PreparaTabella();
  const ParametriControlloInvio p = Parametri();
  const std::vector<RigaControlloInvio> righe = CercaFattureDaInviare(p);
  JvSg->Modello().SospendiAggiornamenti();
  int riga = 0;
  for (const RigaControlloInvio& r : righe) {
    ++riga;
    // Row 0 holds the headings, so the last usable row is rowCount() - 1. Growing by blocks avoids
    // a resize for each invoice.
    if (riga >= JvSg->rowCount()) JvSg->setRowCount(JvSg->rowCount() + RigheAggiunte);
    JvSg->Modello().ImpostaRiga(riga, CelleControlloInvio(r, riga));
  }
  JvSg->Modello().RiprendiAggiornamenti();
  QApplication::restoreOverrideCursor();
  conteggio_ = riga;
  Label_Conta->setText(TestoConteggioControllo(p.tipo, conteggio_));
  JvSg->resizeColumnsToContents();
  return conteggio_;
}

// The base background is white on odd rows and ColoreRigheAlterne on even ones. The found row
// replaces it with light green, and the found cell in that row with a stronger green; text colours
// depend on the column alone.
void TFormContr_FE::ColoraCella(int colonna, int riga, platform::AspettoCella& aspetto) const {
  int testo = 0;
  if (colonna == 1) testo = ColoreGiorni;
  if (colonna == 4) testo = ColoreFattura;
  if (colonna == 6) testo = ColoreNome;
  int sfondo = riga % 2 == 1 ? ColoreBianco : ColoreRigheAlterne;
  // The riga > 0 test keeps the found colours off the heading row, even when CellaTrovata.riga is
  // 0.
  if (CellaTrovata.riga == riga && riga > 0)
    sfondo = CellaTrovata.colonna == colonna ? ColoreCellaTrovata : ColoreRigaTrovata;
  DisegnaCellaGrigliaJv(*JvSg, colonna, riga, false, colonna == 1 || colonna == 2 || colonna == 7,
                        aspetto, sfondo, testo, -1);
}

void TFormContr_FE::AggiornaTutti() {
  Button_Tutti->setText(tutti_ ? QStringLiteral("Disattiva tutti") : QStringLiteral("Attiva tutti"));
  Button_Tutti->setToolTip(tutti_ ? QStringLiteral("Consente di disattivare tutti i bollettari")
                                  : QStringLiteral("Consente di attivare tutti i bollettari"));
}

// The state is flipped before it is applied: the first press turns tutti_ to true, ticks every
// series and changes the caption to "Disattiva tutti". With fewer than two series nothing happens,
// in line with the button being hidden by CaricaImpostazioni.
void TFormContr_FE::Button_TuttiClick() {
  if (CheckListBox_Boll->count() < 2) return;
  tutti_ = !tutti_;
  SpuntaTuttiLista(*CheckListBox_Boll, tutti_);
  AggiornaTutti();
}

void TFormContr_FE::CercaClick(bool continua) {
  // At least 1, so that the range starting at row 1 stays valid when the table has no results.
  const int ultima = std::max(1, UltimaRigaUsata(*JvSg, 0, -1));
  const bool trovata = CercaFraseGrigliaJv(!continua, *JvSg, 1, ultima);
  SpeedButton_Continua->setEnabled(trovata);
  JvSg->viewport()->update();
}

void TFormContr_FE::StampaClick() {
  // Printing is a service installed from outside; while none is set the button does nothing.
  if (!ServiziVicini().StampaTesto) return;
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += windowTitle();
  const int ultima = std::max(1, UltimaRigaUsata(*JvSg, 0, -1));
  ServiziVicini().StampaTesto(TabellaDaGriglia(*JvSg), 0, titolo, configurazioneStampa_, 1, ultima,
                              0, -1);
}

// The scan runs on a window not yet shown, which is how a start-up check can end silently. Without
// access to the invoices nothing is built at all.
void ControlloInvioFattureSdi(bool allAvvio) {
  if (!ControllaAccesso(ModuloAccessoDocumento(TipoDocFattura), false, true)) return;
  TFormContr_FE finestra;
  finestra.CaricaImpostazioni();
  finestra.EseguiControlloInvio();
  // Leaves before SalvaImpostazioni, so a silent start-up check does not touch the settings. From
  // the menu an empty table is shown all the same.
  if (finestra.Conteggio() == 0 && allAvvio) return;
  QString caption;
  PrefissoCaption(finestra.windowTitle(), caption);
  finestra.setWindowTitle(caption);
  finestra.JvSg->setFocus();
  platform::MostraModale(finestra);
  // The result of the dialog is not looked at: the choices are kept however the window was closed.
  finestra.SalvaImpostazioni();
}

}  // namespace qo
