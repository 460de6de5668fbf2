/*
 * Lets the person assign warehouses to a list of rows in a grid, then turns the confirmed grid
 * into a "|" list or a recorded move. MovimentaMagazzini computes the state, has Prepara fill the
 * window before the modal loop, and reads the grid's model back once the window closes. The
 * handlers write warehouse texts into the grid and then run the row checks, which mark the bad
 * rows. The cell colours and the warning in Label3 are worked out from those marks, while stato_,
 * set by Prepara, tells the handlers which columns hold what.
 */
#include "warehouse/loading/warehouse_moves_window.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "platform/colours.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

namespace {

const QString CaptionMagazzini = QStringLiteral("Movimentazione dei Magazzini");
// The saved column widths of the grid.
const QString ColonneMagazzini = QStringLiteral("TFormMagazz");

}  // namespace

// Until Prepara runs, stato_ holds its defaults: no warehouses and UltimaColonnaMagazzino 4, so
// ColonnaMagazzino is false for every column. Prepara must therefore come before the window is
// shown.
TFormMagazz::TFormMagazz(QWidget* genitore)
    : FinestraModale(genitore, "TFormMagazz", CaptionMagazzini) {
  Label1 = CreaControllo<QLabel>(this, "Label1", QStringLiteral("Sposta  Merce"));
  QFont grande = Label1->font();
  grande.setPointSize(grande.pointSize() + 4);
  grande.setBold(true);
  Label1->setFont(grande);
  Label1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  Label2 = CreaControllo<QLabel>(this, "Label2", QString());
  Label2->setWordWrap(true);
  Label3 = CreaControllo<QLabel>(this, "Label3", QString());
  Label3->setWordWrap(true);
  Label3->setStyleSheet(QStringLiteral("color: #ff0000"));
  StringGrid1 = platform::CreaGriglia(this, "StringGrid1", 6, 2, 5);
  StringGrid1->ImpostaModifica(true);
  ImpostaAspettoGriglia(*StringGrid1);
  // Colours are worked out from the cell texts when asked for, not stored, so after a change of
  // marks or of the selected column a repaint of the viewport is enough.
  StringGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    ColoraCellaMagazzini(colonna, riga, a);
  };
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    return StringGrid1KeyDown(tasto);
  };
  // The order of the items matters: index 1 is tested elsewhere as "Caricare" to pick the column
  // to write into and the hint.
  RadioGroup1 = new platform::GruppoRadio(
      this, "RadioGroup1", QStringLiteral(" Selezionare il magazzino da ... "),
      {QStringLiteral("Scaricare"), QStringLiteral("Caricare")}, 2);
  CheckBox_Scar = CreaControllo<QCheckBox>(this, "CheckBox_Scar", QStringLiteral("lo Scarico"));
  CheckBox_Carc = CreaControllo<QCheckBox>(this, "CheckBox_Carc", QStringLiteral("il Carico"));
  ComboBox_car = CreaControllo<QComboBox>(this, "ComboBox_car");
  ComboBox_car->setMinimumWidth(220);
  Button_Tutti = CreaControllo<QPushButton>(this, "Button_Tutti", QStringLiteral("Modifica tutti"));
  Panel1 = CreaControllo<QFrame>(this, "Panel1");
  BitBtn1 = CreaControllo<QPushButton>(Panel1, "BitBtn1", QStringLiteral("Ok"));
  BitBtn2 = CreaControllo<QPushButton>(Panel1, "BitBtn2", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(Panel1, {platform::RigaPulsanti({BitBtn1, BitBtn2})});
  ImpostaPannello(Panel1);
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({Label1, platform::Spazio{24}, Label2}), StringGrid1,
             platform::LayoutRiga({RadioGroup1, CheckBox_Scar, CheckBox_Carc, platform::Elastico{},
                                   ComboBox_car, Button_Tutti}),
             Label3, Panel1});
  resize(1000, 560);
  MantieniGeometria();
  AggiungiMenuLarghezze();

  connect(BitBtn1, &QPushButton::clicked, this, &TFormMagazz::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormMagazz::BitBtn2Click);
  connect(Button_Tutti, &QPushButton::clicked, this, &TFormMagazz::Button_TuttiClick);
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, &TFormMagazz::RadioGroup1Click);
  // The signal's arguments are dropped because StringGrid1Click reads the current row. The double
  // click does use them, row first, whereas ImpostaCella and Cella take the column first.
  connect(StringGrid1, &platform::Griglia::cellClicked, this, [this] { StringGrid1Click(); });
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this,
          &TFormMagazz::StringGrid1DblClick);
}

void TFormMagazz::AggiungiMenuLarghezze() {
  // With this policy Qt builds the context menu from the grid's own actions, so addAction is all
  // an entry needs. Each action is a child of the grid and is deleted with it.
  StringGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto voce = [this](const char* nome, const QString& testo, auto azione) {
    auto* a = new QAction(testo, StringGrid1);
    a->setObjectName(QLatin1String(nome));
    connect(a, &QAction::triggered, this, azione);
    StringGrid1->addAction(a);
  };
  // The saved widths are dropped before fitting, since an unforced fit returns at once while
  // MarcaColonne gives 1. "Ottimizza solo ora" forces the fit instead and leaves the saved widths
  // alone.
  voce("MenuLarghezzaAutomatica", QStringLiteral("Larghezza Colonne > Automatica"), [this] {
    CancellaColStringGrid(*StringGrid1, ColonneMagazzini);
    AdattaLarghezzeMagazzini(false);
  });
  voce("MenuLarghezzaBlocca", QStringLiteral("\"             \"            > Blocca e Memorizza"),
       [this] { SaveColStringGrid(*StringGrid1, ColonneMagazzini); });
  voce("MenuLarghezzaOttimizza",
       QStringLiteral("\"             \"            > Ottimizza solo ora"),
       [this] { AdattaLarghezzeMagazzini(true); });
  voce("MenuColonneIniziali", QStringLiteral("Ridimensiona le Colonne Iniziali"),
       [this] { StringGrid1->ImpostaFisse(1, 1); });
}

// The order of the steps matters: stato_ comes first because the checks and colours read it, the
// grid is sized before it is filled, and destinations are proposed from the origins already filled
// in. The check comes after the proposals, or with two warehouses the rows would be marked for a
// destination they are about to receive.
void TFormMagazz::Prepara(const StatoMovimentazione& stato, const RigheDocumento& righe,
                          const QString& magazzini, bool mostraOk) {
  stato_ = stato;
  // Cleared so that a window prepared again does not carry over an earlier OK.
  confermata_ = false;
  CheckBox_Scar->setChecked(stato.ScaricoRichiesto);
  CheckBox_Carc->setChecked(stato.CaricoRichiesto);
  // A box is shown only when it starts checked. A part of the move that is not offered thus stays
  // unchecked, and CaricoRichiesto or ScaricoRichiesto answers false for it.
  CheckBox_Scar->setVisible(stato.ScaricoRichiesto);
  CheckBox_Carc->setVisible(stato.CaricoRichiesto);

  // The grid and its captions by mode.
  const TestiMovimentazione testi = TestiModoMovimentazione(stato.ModoMovimentazione);
  Label1->setText(testi.titolo);
  Label1->setStyleSheet(QStringLiteral("color: ") +
                        platform::ColoreDaBgr(testi.coloreTitolo).name());
  BitBtn1->setText(testi.ok);
  Label2->setText(testi.messaggio);
  Label3->setText(testi.avviso);
  RadioGroup1->setVisible(stato.ModoMovimentazione == 1);
  // Outside mode 1 the group is hidden but its index is still read: in mode 2 it is 1, so the hint
  // of "Modifica tutti" speaks of loading.
  RadioGroup1->ImpostaItemIndex(stato.ModoMovimentazione == 2 ? 1 : 0);
  const bool bloccato = BloccaMagazzinoOrigineOk;
  RadioGroup1->setEnabled(!bloccato);
  CheckBox_Scar->setEnabled(!bloccato);
  CheckBox_Carc->setEnabled(!bloccato);
  Button_Tutti->setToolTip(SuggerimentoModificaTutti(RadioGroup1->ItemIndex() == 1));
  ImpostaGrigliaMagazzini(StringGrid1->Modello(), stato, righe.Conta());
  StringGrid1->ImpostaFisse(1, 5);
  for (int c = 0; c < StringGrid1->columnCount(); ++c)
    StringGrid1->ImpostaAllineamento(
        c, c == 4 || stato.ColonnaMagazzino(c) ? Qt::AlignRight : Qt::AlignLeft);
  RiempiGrigliaMagazzini(StringGrid1->Modello(), stato, righe, magazzini);
  RiempiComboMagazzini(*ComboBox_car);
  ComboBox_car->setCurrentIndex(ComboBox_car->count() > 0 ? 0 : -1);
  // Set before the rows are checked below, because AggiornaAvvisoMagazzini shows the warning only
  // when this button is not hidden.
  BitBtn1->setVisible(mostraOk);
  Button_Tutti->setVisible(mostraOk);

  ProponiDestinazioniMagazzini(StringGrid1->Modello(), stato);
  ControllaTutteRigheMagazzini();
  AdattaLarghezzeMagazzini(false);
  QString caption;
  PrefissoCaption(CaptionMagazzini, caption);
  setWindowTitle(caption);
  if (StringGrid1->rowCount() > 1) StringGrid1->setCurrentCell(1, stato.ColonnaOrigine);
}

bool TFormMagazz::ScaricoRichiesto() const {
  return CheckBox_Scar->isChecked();
}

bool TFormMagazz::CaricoRichiesto() const {
  return CheckBox_Carc->isChecked();
}

int TFormMagazz::ColonnaSelezionataMagazzini() const {
  return ColonnaSelezionata(stato_, RadioGroup1->ItemIndex() == 1);
}

void TFormMagazz::FormShow() {
  if (!LoadColStringGrid(*StringGrid1, ColonneMagazzini)) AdattaLarghezzeMagazzini(false);
}

void TFormMagazz::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  AdattaLarghezzeMagazzini(false);
}

// Without forza, widths the person saved win and nothing is fitted. The fit starts from column 1,
// leaving column 0 to the fixed width set at the end.
void TFormMagazz::AdattaLarghezzeMagazzini(bool forza) {
  if (!forza && MarcaColonne(*StringGrid1) == 1) return;
  AdattaColonneGriglia(*StringGrid1, 1, StringGrid1->columnCount() - 1, 0,
                       StringGrid1->rowCount() - 1, -1, 0, false);
  // Column 0 holds the articles' quantities the checks read back, not something to read.
  StringGrid1->ImpostaLarghezzaColonna(0, 3);
}

void TFormMagazz::BitBtn1Click() {
  // Closes the cell editor first, so that a text still being typed reaches the model
  // MovimentaMagazzini reads after accept. Marked rows do not keep the window open.
  StringGrid1->ConcludiModifica();
  confermata_ = true;
  accept();
}

void TFormMagazz::BitBtn2Click() {
  // confermata_ stays false, so MovimentaMagazzini returns false and leaves MagazziniRighe as it
  // was.
  reject();
}

void TFormMagazz::Button_TuttiClick() {
  StringGrid1->ConcludiModifica();
  const int colonna = ColonnaSelezionataMagazzini();
  // The combo lists the warehouses from index 0, hence the plus 1: index 1 is warehouse 2. With
  // nothing selected the index is -1, the number 0 is invalid and its name is empty, so the whole
  // column is blanked.
  const QString magazzino = NomeMagazzinoColonna(ComboBox_car->currentIndex() + 1);
  for (int r = 1; r < StringGrid1->rowCount(); ++r)
    StringGrid1->ImpostaCella(colonna, r, magazzino);
  ControllaTutteRigheMagazzini();
  AdattaLarghezzeMagazzini(false);
}

// No cell text changes here, so no check is needed; only the hint and the highlighted warehouse
// column depend on the choice.
void TFormMagazz::RadioGroup1Click() {
  Button_Tutti->setToolTip(SuggerimentoModificaTutti(RadioGroup1->ItemIndex() == 1));
  StringGrid1->viewport()->update();
}

void TFormMagazz::StringGrid1Click() {
  ControllaRigaGriglia(StringGrid1->currentRow());
}

// A check can change the mark of the row, and with it the colours of several cells, so the whole
// viewport is repainted. The warning is then worked out again over all the rows.
void TFormMagazz::ControllaRigaGriglia(int riga) {
  bool errore = false;
  ControllaRigaMagazzini(StringGrid1->Modello(), stato_, riga, errore);
  SegnalaDatiErrati(errore, QStringLiteral("Q.tà"));
  StringGrid1->viewport()->update();
  AggiornaAvvisoMagazzini();
}

void TFormMagazz::StringGrid1DblClick(int riga, int colonna) {
  if (riga >= 1 && stato_.ColonnaMagazzino(colonna)) {
    StringGrid1->ConcludiModifica();
    // Warehouse columns start at 5, so a double click on column 6 writes warehouse 6 - 4 = 2 into
    // the selected column. Elsewhere nothing is written, but the row is still checked.
    StringGrid1->ImpostaCella(ColonnaSelezionataMagazzini(), riga,
                              NomeMagazzinoColonna(colonna - 4));
  }
  ControllaRigaGriglia(riga);
}

// Enter and Tab both complete the cell and check its row. Enter then moves by itself and returns
// true; Tab returns false. From the last column Enter goes to the origin column of the next row,
// and on the last cell of the last row it stays put.
bool TFormMagazz::StringGrid1KeyDown(int tasto) {
  const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
  if (!invio && tasto != Qt::Key_Tab) return false;
  CompletaCellaGriglia(*StringGrid1, 1);
  StringGrid1Click();
  if (!invio) return false;
  const int riga = StringGrid1->currentRow();
  const int colonna = StringGrid1->currentColumn();
  if (colonna < StringGrid1->columnCount() - 1)
    StringGrid1->setCurrentCell(riga, colonna + 1);
  else if (riga + 1 < StringGrid1->rowCount())
    StringGrid1->setCurrentCell(riga + 1, stato_.ColonnaOrigine);
  return true;
}

void TFormMagazz::AggiornaAvvisoMagazzini() {
  bool segnate = false;
  for (int r = 1; r < StringGrid1->rowCount() && !segnate; ++r)
    segnate = RigaMagazziniSegnata(StringGrid1->Modello(), r);
  // isHidden rather than isVisible: Prepara gets here before the window is shown, when isVisible
  // would be false even for a button that is going to appear.
  Label3->setVisible(!BitBtn1->isHidden() && segnate);
}

void TFormMagazz::ControllaTutteRigheMagazzini() {
  bool errore = false;
  // The qo:: is needed: inside the class the bare name finds this member, which hides the
  // namespace routine with three parameters.
  qo::ControllaTutteRigheMagazzini(StringGrid1->Modello(), stato_, errore);
  SegnalaDatiErrati(errore, QStringLiteral("Q.tà"));
  AggiornaAvvisoMagazzini();
}

void TFormMagazz::ColoraCellaMagazzini(int colonna, int riga,
                                       platform::AspettoCella& aspetto) const {
  const bool dati = riga > 0;
  const bool centro = !dati || colonna <= 1;
  const bool destra = dati && (colonna == 4 || stato_.ColonnaMagazzino(colonna));
  const bool segnata = dati && RigaMagazziniSegnata(StringGrid1->Modello(), riga);
  // The row's warehouse in the selected column, and the origin and destination columns, in
  // red on a marked row, green otherwise.
  const int scelto =
      dati ? NumeroMagazzinoCella(StringGrid1->Cella(ColonnaSelezionataMagazzini(), riga)) : 0;
  const bool evidenziata = colonna >= stato_.ColonnaOrigine ||
                           (stato_.ColonnaMagazzino(colonna) && colonna - 4 == scelto);
  const int testo = dati && evidenziata ? (segnata ? 0x0000FF : 0x008000) : 0x000000;
  int sfondo = segnata ? 0xFFD2D2 : (riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne);
  if (colonna >= stato_.ColonnaOrigine) sfondo = CambiaLuminosita(sfondo, -6);
  DisegnaCellaGriglia(*StringGrid1, colonna, riga, centro, destra, aspetto, sfondo, testo, -1);
}

// MagazziniRighe is both input and output: it supplies the starting warehouses, and a refused
// opening or a window closed without OK leaves it untouched.
bool MovimentaMagazzini(const RigheDocumento& righe, int tipo, int numero, int giorno,
                        bool mostraOk, const QString& descrizione, int anno, int mese) {
  const StatoMovimentazione stato = PreparaStatoMovimentazione(tipo);
  if (!ControllaAperturaMagazzini(stato, righe)) return false;
  TFormMagazz finestra(QApplication::activeWindow());
  finestra.Prepara(stato, righe, MagazziniRighe, mostraOk);
  platform::MostraModale(finestra);
  if (!finestra.Confermata()) return false;
  const platform::ModelloGriglia& griglia = finestra.StringGrid1->Modello();
  if (stato.ModoMovimentazione != 1) {
    // Nothing is recorded in these modes; the list is the whole result. Rows set to 2, blank and 1
    // give "2|0|1|", the 0 keeping later fields in step with their rows.
    MagazziniRighe = ListaMagazziniColonna(griglia, stato.ColonnaOrigine);
    return true;
  }
  // A move leaves no choice for the caller, so the list is emptied even when the person then
  // answers no to the question.
  MagazziniRighe.clear();
  if (!Conferma(QStringLiteral("Confermi spostamento Merce"))) return false;
  // The two lists are matched to righe by position, one field per grid row, so the grid must keep
  // the order and number of the rows it was filled with.
  return EseguiSpostamento(righe, ListaMagazziniColonna(griglia, stato.ColonnaOrigine),
                           ListaMagazziniColonna(griglia, stato.ColonnaDestinazione),
                           finestra.CaricoRichiesto(), finestra.ScaricoRichiesto(), numero, giorno,
                           mese, descrizione, anno);
}

}  // namespace qo
