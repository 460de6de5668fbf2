/*
 * Shows the appointment book as a modal window, by month or by day, for up to five doctors, and
 * lets the user book slots and print a day's listing. CaricaMese and CaricaGiorno load a month's
 * file into tabella_, from which the grids are filled; booking goes through the same table and
 * then refills them. The view is fixed when the window is built, and vistaMese_ steers refreshing
 * and printing accordingly. ApriAppuntamenti checks the settings before it builds the window and
 * remembers the chosen doctor afterwards.
 */
#include "office/appointments/appointment_book_window.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/tools/booking_resources.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "office/appointments/appointment_book_view.h"
#include "office/appointments/appointment_parameters.h"
#include "office/appointments/booking_card.h"
#include "office/appointments/installed_services.h"
#include "office/office_windows.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"
#include "registry/archive/registry_names.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qo {

// The doctor chooser's index when the book was last closed: 0 for "Tutti", otherwise the doctor's
// number. It outlives the window, so the next opening starts from the same choice.
int MedicoSceltoAgenda = 0;

void AzzeraStatoPrenotazioni() {
  AppuntiPren = AppuntiPrenotazione();
  MedicoSceltoAgenda = 0;
  AzzeraServiziPrenotazioni();
}

namespace {

// Size of the per-doctor widget arrays, however many doctors are defined. NumMedici only decides
// what is shown, so a loop that indexes the arrays must stop at this constant.
constexpr int AgbNumMedici = 5;

QColor AgbColore(int numero) {
  return ColoreDaNumero(numero);
}

// The colour a stored colour number darkened by n (CambiaLuminosita with −n).
QColor AgbScuro(int numero, int n) {
  // With n at 0 the stored colour is used as it is, without passing through CambiaLuminosita.
  return ColoreDaNumero(n == 0 ? numero : CambiaLuminosita(numero, -n));
}

const QStringList& AgbMesi() {
  static const QStringList mesi = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                   "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
  return mesi;
}

}  // namespace

TFormPrenot::TFormPrenot(bool mese, QWidget* genitore)
    : FinestraModale(genitore, "FormPrenot", QStringLiteral("Appuntamenti")), vistaMese_(mese) {
  using platform::CreaControllo;
  // Both values are taken once and kept for the window's life. The grids get righe_ rows and the
  // booking methods test their row against it, so the two must not drift apart.
  nomeEl_ = NomeElementoClienti();
  righe_ = RigheTabellaAgenda();

  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  // The pages start without a parent; addTab hands them to the tab widget, which then owns them.
  TabSheet_mm = CreaControllo<QWidget>(nullptr, "TabSheet_mm");
  TabSheet_gg = CreaControllo<QWidget>(nullptr, "TabSheet_gg");
  PageControl1->addTab(TabSheet_mm, QStringLiteral("Mese"));
  PageControl1->addTab(TabSheet_gg, QStringLiteral("Giorno"));
  // With the tab bar hidden the user cannot change page, so the view given to the constructor
  // lasts until the window closes.
  PageControl1->tabBar()->hide();

  // --- Month view.
  Panel2_Mese = CreaControllo<QWidget>(TabSheet_mm, "Panel2_Mese");
  auto* labelAnno = CreaControllo<QLabel>(Panel2_Mese, "Label_Anno", QStringLiteral("Anno "));
  SpinEdit2 = platform::CreaCasellaNumero(Panel2_Mese, "SpinEdit2", 1900, 2200, AnnoLavoro);
  RadioGroup1 = new platform::GruppoRadio(Panel2_Mese, "RadioGroup1", QStringLiteral(" Mese "),
                                          AgbMesi(), 12);
  SpeedButton1 = CreaControllo<QPushButton>(Panel2_Mese, "SpeedButton1", QStringLiteral("<"));
  SpeedButton2 = CreaControllo<QPushButton>(Panel2_Mese, "SpeedButton2", QStringLiteral(">"));
  Label_Dott = CreaControllo<QLabel>(Panel2_Mese, "Label_Dott", QStringLiteral("Visualizza Dott."));
  ComboBox_Dott = CreaControllo<QComboBox>(Panel2_Mese, "ComboBox_Dott");
  ComboBox_Dott->setMinimumContentsLength(18);
  SpeedButton4 =
      CreaControllo<QPushButton>(Panel2_Mese, "SpeedButton4", QStringLiteral("Aggiorna"));
  SpeedButton4->setToolTip(QStringLiteral(
      "Serve per aggiornare, sulla tabella del mese corrente, le ferie e gli orari di studio "
      "quando questi sono stati variati"));
  SpeedButton3 = CreaControllo<QPushButton>(Panel2_Mese, "SpeedButton3", QStringLiteral("Esci"));
  // Two rows, so that the window fits a small screen: the year, the doctor chooser and the
  // commands, then the months between the arrows.
  auto* rigaMese = new QHBoxLayout;
  for (QWidget* w :
       std::initializer_list<QWidget*>{labelAnno, SpinEdit2, Label_Dott, ComboBox_Dott})
    rigaMese->addWidget(w);
  rigaMese->addStretch(1);
  rigaMese->addWidget(SpeedButton4);
  rigaMese->addWidget(SpeedButton3);
  auto* rigaMesi = new QHBoxLayout;
  rigaMesi->addWidget(SpeedButton1);
  rigaMesi->addWidget(RadioGroup1, 1);
  rigaMesi->addWidget(SpeedButton2);
  auto* pannelloMese = new QVBoxLayout(Panel2_Mese);
  pannelloMese->setContentsMargins(2, 2, 2, 2);
  pannelloMese->addLayout(rigaMese);
  pannelloMese->addLayout(rigaMesi);
  auto* colonnaMese = new QVBoxLayout(TabSheet_mm);
  colonnaMese->setContentsMargins(0, 0, 0, 0);
  colonnaMese->addWidget(Panel2_Mese);
  static const char* const nomiGbM[] = {"GroupBox_MF1", "GroupBox_MF2", "GroupBox_MF3",
                                        "GroupBox_MF4", "GroupBox_MF5"};
  static const char* const nomiGrM[] = {"JvStringGrid_MF1", "JvStringGrid_MF2", "JvStringGrid_MF3",
                                        "JvStringGrid_MF4", "JvStringGrid_MF5"};
  static const char* const nomiGbG[] = {"GroupBox_GF1", "GroupBox_GF2", "GroupBox_GF3",
                                        "GroupBox_GF4", "GroupBox_GF5"};
  static const char* const nomiGrG[] = {"JvStringGrid_GF1", "JvStringGrid_GF2", "JvStringGrid_GF3",
                                        "JvStringGrid_GF4", "JvStringGrid_GF5"};
  static const char* const nomiBtn[] = {"BitBtn_M1", "BitBtn_M2", "BitBtn_M3", "BitBtn_M4",
                                        "BitBtn_M5"};
  // A group and a grid are built for all five doctors even when fewer are defined, so the indices
  // 0 to 4 hold a widget; VisibilitaMedici hides the surplus. The 32 columns are the labels plus
  // 31 days, and CaricaMese sets the real count.
  for (int i = 0; i < AgbNumMedici; ++i) {
    GroupBox_MF[i] = CreaControllo<QGroupBox>(TabSheet_mm, nomiGbM[i]);
    JvStringGrid_MF[i] = new platform::Griglia(GroupBox_MF[i], nomiGrM[i], 32, 3, 1, 1);
    JvStringGrid_MF[i]->ImpostaModifica(false);
    platform::LayoutFinestra(GroupBox_MF[i], {JvStringGrid_MF[i]})->setContentsMargins(2, 2, 2, 2);
    colonnaMese->addWidget(GroupBox_MF[i], 1);
  }

  // --- Day view.
  DateTimePicker1 = platform::CreaCampoData(TabSheet_gg, "DateTimePicker1");
  Label3 = CreaControllo<QLabel>(TabSheet_gg, "Label3");
  Label3->setMinimumWidth(200);
  auto* rigaGiorno = new QHBoxLayout;
  rigaGiorno->addWidget(DateTimePicker1);
  rigaGiorno->addWidget(Label3);
  rigaGiorno->addStretch(1);
  for (int i = 0; i < AgbNumMedici; ++i) {
    BitBtn_M[i] = CreaControllo<QPushButton>(TabSheet_gg, nomiBtn[i],
                                             QString::number(i + 1) + QStringLiteral("° Dott."));
    rigaGiorno->addWidget(BitBtn_M[i]);
  }
  BitBtn_MT = CreaControllo<QPushButton>(TabSheet_gg, "BitBtn_MT", QStringLiteral("1+2 ..."));
  SpeedButton6 = CreaControllo<QPushButton>(TabSheet_gg, "SpeedButton6", QStringLiteral("Esci"));
  rigaGiorno->addWidget(BitBtn_MT);
  rigaGiorno->addWidget(SpeedButton6);
  auto* tabelleGiorno = new QHBoxLayout;
  for (int i = 0; i < AgbNumMedici; ++i) {
    GroupBox_GF[i] = CreaControllo<QGroupBox>(TabSheet_gg, nomiGbG[i]);
    JvStringGrid_GF[i] = new platform::Griglia(GroupBox_GF[i], nomiGrG[i], 6, 3, 1, 1);
    JvStringGrid_GF[i]->ImpostaModifica(false);
    JvStringGrid_GF[i]->ImpostaSelezioneRiga(true);
    platform::LayoutFinestra(GroupBox_GF[i], {JvStringGrid_GF[i]})->setContentsMargins(2, 2, 2, 2);
    tabelleGiorno->addWidget(GroupBox_GF[i], 1);
  }
  auto* colonnaGiorno = new QVBoxLayout(TabSheet_gg);
  colonnaGiorno->setContentsMargins(0, 0, 0, 0);
  colonnaGiorno->addLayout(rigaGiorno);
  colonnaGiorno->addLayout(tabelleGiorno, 1);

  // Stays hidden and outside the layout: it is a buffer that ListaPrenotazioniGiorno fills and
  // StampaPrenotazioniGiorno hands to the printing.
  StringGrid_St = new platform::Griglia(this, "StringGrid_St", 6, 2, 1, 0);
  StringGrid_St->hide();

  platform::LayoutFinestra(this, {PageControl1});
  resize(1200, 720);
  MantieniGeometria();

  // --- Cell colours.
  for (int i = 0; i < AgbNumMedici; ++i) {
    platform::Griglia* g = JvStringGrid_MF[i];
    // The rule reads mese_ and anno_ when it is called, not when it is installed, so it follows a
    // change of month by itself. Closed and booked slots return early and skip the weekday
    // colours.
    g->ColoraCella = [this, g](int c, int r, platform::AspettoCella& a) {
      const QString testo = g->Cella(c, r);
      // Text and background get the same colour, so a closed slot shows as a plain block although
      // its cell still holds the mark.
      if (c >= 1 && r >= 2 && testo == MarcaFasciaChiusa) {
        a.sfondo = AgbColore(ColoreFerie);
        a.testo = AgbColore(ColoreFerie);
        a.allineamento = Qt::AlignHCenter;
        return;
      }
      // A month grid's column number is the day number. Column 0 has no day, so it gets weekday 0,
      // which matches neither weekend test.
      const int dow = c >= 1 ? GiornoSettimana(c, mese_, anno_) : 0;
      int scuro = 0;
      // The cross from the titles to the selected slot.
      const int rc = g->currentRow(), cc = g->currentColumn();
      // The cross stops at the selection. With row 6 and column 10 selected, the cell in column 10
      // at row 3 is darkened and the one at row 7 is not.
      if ((r == rc && c <= cc) || (c == cc && r <= rc)) scuro += 18;
      if (c >= 1 && r >= 2 && testo == QLatin1String("+")) {
        a.sfondo = AgbScuro(ColorePrenotazioni, scuro);
        // Without MostraPiuOk the sign takes the booking colour itself, so it vanishes in an
        // undarkened cell and the background alone marks the booking.
        a.testo = MostraPiuOk ? QColor(Qt::black) : AgbColore(ColorePrenotazioni);
        a.allineamento = Qt::AlignHCenter;
        return;
      }
      // The working day is tested before the weekend, so it keeps its own text colour when it
      // falls on a Saturday or Sunday.
      if (c >= 1 && mese_ == MeseLavoro && c == GiornoLavoro)
        a.testo = AgbColore(0xFFFF00);
      else if (dow == 6)
        a.testo = AgbColore(0x000080);
      else if (dow == 7)
        a.testo = AgbColore(0x0000FF);
      else
        a.testo = QColor(Qt::black);
      if (r < 2 && c >= 1) {
        const int fondo = dow == 6 ? 0xCFEAFE : dow == 7 ? 0xDDDDFF : 0x9FD8FD;
        a.sfondo = AgbScuro(fondo, scuro);
      } else if (r >= 2 && c >= 1) {
        const int fondo = r % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
        // Weekend shading adds to the cross: a free Sunday slot in the selected row is darkened by
        // 18 + 15 = 33, a Saturday one by 18 + 9 = 27.
        a.sfondo = AgbScuro(fondo, scuro + (dow == 6 ? 9 : dow == 7 ? 15 : 0));
      }
      a.allineamento = Qt::AlignHCenter;
    };
  }
  for (int i = 0; i < AgbNumMedici; ++i) {
    platform::Griglia* g = JvStringGrid_GF[i];
    g->ColoraCella = [g](int c, int r, platform::AspettoCella& a) {
      // Time labels and the two top rows keep the look the grid gives them.
      if (c < 1 || r < 2) return;
      // Column 1 decides the background of the whole row, because CelleGiornoPren puts the closed
      // mark, the customer or the reference there.
      const QString primo = g->Cella(1, r);
      if (primo == MarcaFasciaChiusa) {
        a.sfondo = AgbColore(ColoreFerie);
        a.testo = AgbColore(ColoreFerie);
        return;
      }
      static const int testi[] = {0, 0x0000FF, 0x000080, 0x000000, 0x800000, 0x800000};
      // Each column from 1 to 5 has its own entry. Entry 0 is a filler, as column 0 has already
      // returned, and the limit keeps a higher column inside the array.
      a.testo = AgbColore(testi[std::min(c, 5)]);
      const int fondo = !primo.isEmpty() ? ColorePrenotazioni
                        : r % 2 == 1     ? 0xFFFFFF
                                         : ColoreRigheAlterne;
      a.sfondo = AgbScuro(fondo, c == 2 ? 15 : 0);
    };
  }

  // --- Commands.
  for (int i = 0; i < AgbNumMedici; ++i) {
    // Doctor numbers start at 1 and array indices at 0. The handlers capture either one by value,
    // since the loop is over when a signal arrives.
    const int medico = i + 1;
    connect(JvStringGrid_MF[i], &platform::Griglia::cellDoubleClicked, this,
            [this, medico](int, int) { PrenotaDaMese(medico); });
    // The cross covers more cells than the one clicked, so the whole viewport is repainted;
    // otherwise parts of the old cross could remain.
    connect(JvStringGrid_MF[i], &platform::Griglia::cellClicked, this,
            [this, i](int, int) { JvStringGrid_MF[i]->viewport()->update(); });
    connect(JvStringGrid_GF[i], &platform::Griglia::cellDoubleClicked, this,
            [this, medico](int, int) { PrenotaDaGiorno(medico); });
    // A click on a slot's time label selects the row and opens its booking.
    connect(JvStringGrid_GF[i]->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this, i, medico](int vista) {
              // The header reports a view row, while PrenotaDaGiorno reads the grid row of the
              // current cell. RigaDaVista translates, and the current cell has to be set before
              // that call.
              JvStringGrid_GF[i]->setCurrentCell(JvStringGrid_GF[i]->Modello().RigaDaVista(vista),
                                                 1);
              PrenotaDaGiorno(medico);
            });
    CreaMenuTabella(JvStringGrid_MF[i], medico, true);
    CreaMenuTabella(JvStringGrid_GF[i], medico, false);
    connect(BitBtn_M[i], &QPushButton::clicked, this, [this, medico] { StampaDaGiorno(medico); });
  }
  // Doctor 0 stands for the listings of all five doctors.
  connect(BitBtn_MT, &QPushButton::clicked, this, [this] { StampaDaGiorno(0); });
  connect(SpeedButton1, &QPushButton::clicked, this, &TFormPrenot::MesePrecedente);
  connect(SpeedButton2, &QPushButton::clicked, this, &TFormPrenot::MeseSuccessivo);
  connect(SpeedButton3, &QPushButton::clicked, this, &QDialog::accept);
  connect(SpeedButton6, &QPushButton::clicked, this, &QDialog::accept);
  connect(SpeedButton4, &QPushButton::clicked, this, &TFormPrenot::AggiornaFerie);
  connect(ComboBox_Dott, &QComboBox::currentIndexChanged, this, [this](int) {
    // Index changes that arrive while the window is still being built are ignored; the constructor
    // does this work itself at its end.
    if (!pronta_) return;
    VisibilitaMedici();
    Disponi();
  });

  // --- The starting state.
  {
    // The fields are set with their signals blocked and before the handlers below are connected,
    // so nothing is loaded here. The first load is the explicit call further down.
    const QSignalBlocker b1(SpinEdit2), b2(RadioGroup1), b3(DateTimePicker1);
    SpinEdit2->setValue(AnnoLavoro);
    RadioGroup1->ImpostaItemIndex(std::clamp(MeseLavoro, 1, 12) - 1);
    // A working day that the month lacks, such as 31 in April, makes an invalid date, and OggiPc
    // supplies the date instead. A day of 0 counts as 1.
    const QDate oggi(AnnoLavoro, std::clamp(MeseLavoro, 1, 12), std::max(1, GiornoLavoro));
    DateTimePicker1->setDate(oggi.isValid() ? oggi : OggiPc());
  }
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this](int) { CaricaMese(); });
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, [this](int) { CaricaMese(); });
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { AggiornaDataGiorno(); });

  // Just the shown view is loaded; the grids of the other page keep their initial size.
  if (vistaMese_)
    CaricaMese();
  else
    AggiornaDataGiorno();
  // The chooser has to be filled before VisibilitaMedici reads its index. pronta_ goes on after
  // the first load, which sets giorni_, and before Disponi, which does nothing while it is off.
  ImpostaNomiMedici();
  PageControl1->setCurrentWidget(vistaMese_ ? TabSheet_mm : TabSheet_gg);
  pronta_ = true;
  VisibilitaMedici();
  Disponi();
}

// tabella is the doctor whose grid owns the menu and n the doctor to print; they may differ.
// Printing doctor 3 from month grid 1 takes the day from the selected column of grid 1 and the
// bookings from doctor 3. In the day view the day is giorno_, so the grid does not matter.
void TFormPrenot::CreaMenuTabella(platform::Griglia* g, int tabella, bool mese) {
  auto* menu = new QMenu(g);
  menu->setObjectName(mese ? QStringLiteral("PopupMenu_MF%1").arg(tabella)
                           : QStringLiteral("PopupMenu_GF%1").arg(tabella));
  QAction* vedi = menu->addAction(QStringLiteral("Visualizza Prenotazioni"));
  vedi->setObjectName(QStringLiteral("Visualizza1"));
  connect(vedi, &QAction::triggered, this, [this, tabella, mese] {
    if (mese)
      PrenotaDaMese(tabella);
    else
      PrenotaDaGiorno(tabella);
  });
  menu->addSeparator();
  for (int n = 1; n <= AgbNumMedici; ++n) {
    QAction* a = menu->addAction(QStringLiteral("Stampa Prenotazioni Forno ") + QString::number(n));
    a->setObjectName(QStringLiteral("StampaPrenotazioni%1").arg(n));
    connect(a, &QAction::triggered, this, [this, tabella, n, mese] {
      if (mese)
        StampaDaMese(tabella, n);
      else
        StampaDaGiorno(n);
    });
  }
  QAction* tutti = menu->addAction(QStringLiteral("Stampa Prenotaz. Forni 1+2+3+4+5"));
  tutti->setObjectName(QStringLiteral("StampaPrenotazioniTutti"));
  connect(tutti, &QAction::triggered, this, [this, tabella, mese] {
    if (mese)
      StampaDaMese(tabella, 0);
    else
      StampaDaGiorno(0);
  });
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  // Qt's scroll areas report this position in viewport coordinates, so it is mapped from the
  // viewport; mapping from the grid would shift the menu by the size of the headers.
  connect(g, &QWidget::customContextMenuRequested, menu,
          [g, menu](const QPoint& p) { menu->popup(g->viewport()->mapToGlobal(p)); });
}

// Reloads the month view from the year and month fields. The grids are sized first, because
// MostraMese fills only the rows and columns a grid already has.
void TFormPrenot::CaricaMese() {
  anno_ = SpinEdit2->value();
  // Without a selected month the index is -1, which gives 0 and is raised to 1, January.
  mese_ = std::clamp(RadioGroup1->ItemIndex() + 1, 1, 12);
  giorni_ = GiorniDelMese(mese_, anno_);
  giorno_ = 1;
  for (platform::Griglia* g : JvStringGrid_MF)
    PreparaTabellaMese(*g, anno_, mese_, giorni_, righe_);
  // The table is all that NomeFilePrenotazioni is given, so its year and month must be set before
  // the file name is asked for.
  tabella_.anno = anno_;
  tabella_.mese = mese_;
  CaricaPrenotazioni(tabella_, NomeFilePrenotazioni(tabella_));
  RiempiMesi();
  Disponi();
}

// A day is shown out of its whole month: tabella_ is loaded as in the month view and RiempiGiorni
// picks giorno_ from it. Every change of date reads the file again, even within one month.
void TFormPrenot::CaricaGiorno() {
  const QDate d = DateTimePicker1->date();
  anno_ = d.year();
  mese_ = d.month();
  giorno_ = d.day();
  giorni_ = GiorniDelMese(mese_, anno_);
  for (platform::Griglia* g : JvStringGrid_GF) PreparaTabellaGiorno(*g, righe_, nomeEl_);
  tabella_.anno = anno_;
  tabella_.mese = mese_;
  CaricaPrenotazioni(tabella_, NomeFilePrenotazioni(tabella_));
  RiempiGiorni();
  Disponi();
}

void TFormPrenot::RiempiMesi() {
  for (int i = 0; i < AgbNumMedici; ++i) MostraMese(*JvStringGrid_MF[i], tabella_, i + 1, giorni_);
}

void TFormPrenot::RiempiGiorni() {
  for (int i = 0; i < AgbNumMedici; ++i)
    MostraGiorno(*JvStringGrid_GF[i], tabella_, i + 1, giorno_);
}

// Refreshes the whole day view, after a change of date and after a booking. It leaves at once in
// the month view, where the date field would otherwise overwrite the year and month on show.
void TFormPrenot::AggiornaDataGiorno() {
  if (vistaMese_) return;
  const QDate d = DateTimePicker1->date();
  QPalette p = DateTimePicker1->palette();
  // The background is set in both cases, so that the red of a holiday goes away when an ordinary
  // day follows.
  if (GiornoFestivo(d.day(), d.month(), d.year()))
    p.setColor(QPalette::Base, QColor(Qt::red));
  else
    p.setColor(QPalette::Base, palette().color(QPalette::Base));
  DateTimePicker1->setPalette(p);
  Label3->setText(NomeGiornoInteroPren(d.day(), d.month(), d.year()) + QStringLiteral("  ") +
                  FormattaData(d.day(), d.month(), d.year()));
  CaricaGiorno();
}

void TFormPrenot::ImpostaNomiMedici() {
  for (int i = 0; i < AgbNumMedici; ++i) {
    GroupBox_MF[i]->setTitle(TitoloGruppoMedico(i + 1));
    GroupBox_GF[i]->setTitle(TitoloGruppoMedico(i + 1));
  }
  // Clearing and refilling the list moves its index, and the handler of the chooser must not see
  // those passing values.
  const QSignalBlocker b(ComboBox_Dott);
  ComboBox_Dott->clear();
  ComboBox_Dott->addItem(QStringLiteral("Tutti"));
  // Entry 0 is "Tutti" and entry n is doctor n; VisibilitaMedici relies on this order. With three
  // doctors defined the list has four entries, so a remembered 5 becomes 3 in the clamp below.
  for (int i = 1; i <= std::min(NumMedici, AgbNumMedici); ++i)
    ComboBox_Dott->addItem(TitoloGruppoMedico(i));
  ComboBox_Dott->setCurrentIndex(std::clamp(MedicoSceltoAgenda, 0, ComboBox_Dott->count() - 1));
  ComboBox_Dott->setVisible(NumMedici > 1);
  Label_Dott->setVisible(NumMedici > 1);
}

// The chooser acts on the month grids alone: 0 or no choice shows the defined doctors, any other
// index just that doctor. The day groups depend only on NumMedici.
void TFormPrenot::VisibilitaMedici() {
  const int scelto = ComboBox_Dott->currentIndex();
  for (int i = 0; i < AgbNumMedici; ++i) {
    const int medico = i + 1;
    const bool definito = medico <= NumMedici;
    GroupBox_MF[i]->setVisible(scelto <= 0 ? definito : medico == scelto);
    GroupBox_GF[i]->setVisible(definito);
    // The first doctor's button is left as it is, since ApriAppuntamenti does not open the book
    // with fewer than one doctor.
    if (i > 0) BitBtn_M[i]->setVisible(definito);
  }
  BitBtn_MT->setVisible(NumMedici >= 2);
}

// Fits columns and rows to the present size of the grids, so it runs after a load, a resize or a
// change in which doctors are visible.
void TFormPrenot::Disponi() {
  if (!pronta_) return;
  for (platform::Griglia* g : JvStringGrid_MF) {
    const int larghezza = g->viewport()->width() + g->verticalHeader()->width();
    // Three extra shares leave room for the time column. With a width of 1190 and 31 days, a day
    // gets 1190 / 34 = 35; the remainder of 1190 - 1085 - 4 = 101 is then cut to 72 for the times.
    const int colonna = larghezza / (giorni_ + 3);
    const int ora = std::clamp(larghezza - colonna * giorni_ - 4, 42, 72);
    g->ImpostaLarghezzaColonna(0, ora);
    for (int c = 1; c <= giorni_; ++c) g->ImpostaLarghezzaColonna(c, colonna);
    const int altezza = g->height() - 4;
    // One extra share is kept for the rounding and the header. With 22 rows and 600 of height, a
    // row gets 600 / 23 = 26 and the header the remaining 600 - 572 = 28. Rows do not shrink below
    // 16.
    const int riga = altezza / (righe_ + 1);
    g->ImpostaAltezzaRighe(riga <= 16 ? 16 : riga);
    if (riga > 16)
      g->horizontalHeader()->setFixedHeight(std::clamp(altezza - riga * righe_, 16, 30));
  }
  for (platform::Griglia* g : JvStringGrid_GF) {
    const int larghezza = g->viewport()->width() + g->verticalHeader()->width();
    // Columns 1 to 5 take 3 + 1/4 + 1/3 = 43/12 of one text width, hence the factor 12 / 43. A
    // resto of 1000 gives 279, 69 and 93, which make 999 in all. Under 645 the minimum of 180
    // applies and the columns need more than resto.
    const int resto = std::max(0, larghezza - 45 - 4);
    // Columns 1..3 each the same width, column 4 a quarter and column 5 a third of it.
    const int testo = std::clamp(resto * 12 / 43, 180, 450);
    g->ImpostaLarghezzaColonna(0, 45);
    for (int c = 1; c <= 3; ++c) g->ImpostaLarghezzaColonna(c, testo);
    g->ImpostaLarghezzaColonna(4, testo / 4);
    g->ImpostaLarghezzaColonna(5, testo / 3);
    const int altezza = g->height() - 4;
    const int riga = altezza / (righe_ + 1);
    g->ImpostaAltezzaRighe(riga <= 16 ? 16 : riga);
    // Row 0 gets its own height after the common one: 9 when riga is 27, and 3 when riga is 16 or
    // less.
    g->setRowHeight(0, riga <= 16 ? 3 : std::max(3, riga / 3));
  }
}

void TFormPrenot::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  Disponi();
}

// With ModoRete on, the month is read from its file again before a booking, so the decision rests
// on what is stored now; otherwise the table in memory serves.
void TFormPrenot::RileggiSeInRete() {
  if (ModoRete) CaricaPrenotazioni(tabella_, NomeFilePrenotazioni(tabella_));
}

// fascia is the slot number, one less than the grid row. atteso is the slot's text from before the
// card opened and nuovo the text the card left; ScriviPrenotazione receives both.
void TFormPrenot::RegistraPrenotazione(int fascia, int giorno, int medico, const QString& atteso,
                                       const QString& nuovo) {
  const EsitoModificaPrenotazioni esito =
      ScriviPrenotazione(tabella_, fascia, giorno, medico, atteso, nuovo);
  // A change that was not stored is not shown as stored: the month comes back from its file.
  if (esito != EsitoModificaPrenotazioni::Salvata && esito != EsitoModificaPrenotazioni::Occupata)
    CaricaPrenotazioni(tabella_, NomeFilePrenotazioni(tabella_));
}

// Books the selected slot of one doctor's month grid: reread, check, card, write, refill. tabella_
// decides whether the slot is closed, not the text on the grid, which may be older.
void TFormPrenot::PrenotaDaMese(int medico) {
  if (medico < 1 || medico > AgbNumMedici) return;
  platform::Griglia* g = JvStringGrid_MF[medico - 1];
  const int r = g->currentRow(), j = g->currentColumn();
  // A grid without a current cell reports -1 and stops here, as do the title rows and the label
  // column.
  if (r < 2 || r >= righe_ || j < 1 || j > giorni_) return;
  RileggiSeInRete();
  QString testo = LeggiCellaPrenotazione(tabella_, r - 1, j, medico);
  if (testo == MarcaFasciaChiusa) {
    // The grids are refilled before the message, so that a slot closed since the last load already
    // shows as closed behind it.
    RiempiMesi();
    AvvisaTradotto(QStringLiteral("Giorno di ferie o fuori orario di studio"));
    return;
  }
  // The card receives testo to change it, so the text before editing is kept apart for the
  // comparison.
  const QString atteso = testo;
  if (ApriSchedaPrenotazione(DidascaliaPrenotazioneMese(j, mese_, anno_, r, medico), testo))
    RegistraPrenotazione(r - 1, j, medico, atteso, testo);
  // Refilled also when the card was cancelled, because the reread may have brought in other
  // changes.
  RiempiMesi();
}

// Follows the same steps as PrenotaDaMese, but the day comes from giorno_ and the selected column
// does not matter.
void TFormPrenot::PrenotaDaGiorno(int medico) {
  if (medico < 1 || medico > AgbNumMedici) return;
  platform::Griglia* g = JvStringGrid_GF[medico - 1];
  const int r = g->currentRow();
  if (r < 2 || r >= righe_) return;
  RileggiSeInRete();
  QString testo = LeggiCellaPrenotazione(tabella_, r - 1, giorno_, medico);
  if (testo == MarcaFasciaChiusa) {
    RiempiGiorni();
    AvvisaTradotto(QStringLiteral("Giorno di ferie o fuori orario di studio"));
    return;
  }
  const QString atteso = testo;
  if (ApriSchedaPrenotazione(
          DidascaliaPrenotazioneGiorno(giorno_, mese_, anno_, g->Cella(0, r), medico), testo))
    RegistraPrenotazione(r - 1, giorno_, medico, atteso, testo);
  // This reads the file again and prepares the grids anew, so the selection is put back on the
  // booked row afterwards.
  AggiornaDataGiorno();
  g->setCurrentCell(r, 1);
}

void TFormPrenot::AggiornaFerie() {
  if (!ConfermaTradotto(
          QStringLiteral("Confermi l’aggiornamento delle ferie e degli orari di studio")))
    return;
  // The update works on the month held in tabella_, so the visible grids only need refilling from
  // it, without another load.
  AggiornaFerieOrariBloccato(tabella_);
  if (vistaMese_)
    RiempiMesi();
  else
    RiempiGiorni();
  Disponi();
}

// Year and month change with their signals blocked, because December to January touches both
// fields and each would otherwise start a load of its own, the first with a wrong pair. The single
// load follows.
void TFormPrenot::MeseSuccessivo() {
  {
    const QSignalBlocker b1(SpinEdit2), b2(RadioGroup1);
    const int i = RadioGroup1->ItemIndex();
    if (i >= 11) {
      RadioGroup1->ImpostaItemIndex(0);
      SpinEdit2->setValue(SpinEdit2->value() + 1);
    } else {
      // With no month selected the index is -1, and the step leads to 0, January.
      RadioGroup1->ImpostaItemIndex(std::max(i, -1) + 1);
    }
  }
  CaricaMese();
}

void TFormPrenot::MesePrecedente() {
  {
    const QSignalBlocker b1(SpinEdit2), b2(RadioGroup1);
    const int i = RadioGroup1->ItemIndex();
    // January goes back to December of the year before; a missing selection takes the same path.
    if (i <= 0) {
      RadioGroup1->ImpostaItemIndex(11);
      SpinEdit2->setValue(SpinEdit2->value() - 1);
    } else {
      RadioGroup1->ImpostaItemIndex(i - 1);
    }
  }
  CaricaMese();
}

// StringGrid_St is refilled for each listing, so one has to be handed to StampaTesto before the
// next is built. The times get a leading blank in the day view only, as in its grid.
void TFormPrenot::StampaPrenotazioniGiorno(int medico, int giorno) {
  ListaPrenotazioniGiorno(*StringGrid_St, tabella_, medico, giorno, righe_, nomeEl_, !vistaMese_);
  QString maschera;
  StampaTesto(TabellaDaGriglia(*StringGrid_St), 47, 0, 5, 0, StringGrid_St->rowCount() - 1, 0,
              InsiemeColonne(), InsiemeColonne(), InsiemeColonne(), false, maschera,
              TitoloPrenotazioniGiorno(giorno, mese_, anno_, medico), QString());
}

void TFormPrenot::StampaDaMese(int tabella, int medico) {
  if (tabella < 1 || tabella > AgbNumMedici) return;
  // The selected column is the day to print. With the label column or nothing selected, day 1 is
  // printed.
  const int giorno = std::clamp(JvStringGrid_MF[tabella - 1]->currentColumn(), 1, giorni_);
  if (medico >= 1) {
    StampaPrenotazioniGiorno(medico, giorno);
    return;
  }
  // Every doctor's listing, five of them also when fewer are defined.
  for (int m = 1; m <= AgbNumMedici; ++m) StampaPrenotazioniGiorno(m, giorno);
}

// Both views reach the same printing routine; here the day is the one loaded by CaricaGiorno, and
// 0 runs through all five doctors.
void TFormPrenot::StampaDaGiorno(int medico) {
  if (medico >= 1) {
    StampaPrenotazioniGiorno(medico, giorno_);
    return;
  }
  for (int m = 1; m <= AgbNumMedici; ++m) StampaPrenotazioniGiorno(m, giorno_);
}

// Opens the book and returns when it is closed. The parameters are loaded first, since every check
// below depends on them.
void ApriAppuntamenti(bool mese) {
  CaricaParametriAgendaSeServe();
  if (NumMedici < 1) {
    AvvisaTradotto(QStringLiteral("Definire prima i parametri relativi agli appuntamenti"));
    if (!ApriParametriAgenda(true)) return;
    // The count is tested again, because the parameter window can be confirmed without any doctor
    // being defined.
    if (NumMedici < 1) return;
  }
  // The visit interval is brought within its limits before the slots are counted and the window is
  // built.
  IntervalloVisite = std::clamp(IntervalloVisite, IntervalloVisiteMinimo, IntervalloVisiteMassimo);
  // Without a single slot to show the grids would have title rows only, so the parameters are
  // opened for correction and the book has to be started again.
  if (FasceMostrate() < 1) {
    ErroreTradotto(
        QStringLiteral("Il parametro \"Orario da visualizzare nelle Tabelle\" è errato"));
    ApriParametriAgenda(false);
    return;
  }
  ColoriPrenotazioniDefault();
  TFormPrenot f(mese);
  platform::MostraModale(f);
  // The window object still exists after the modal run, so its chooser can be read; an index of -1
  // is stored as 0, "Tutti".
  MedicoSceltoAgenda = std::max(0, f.ComboBox_Dott->currentIndex());
}

}  // namespace qo
