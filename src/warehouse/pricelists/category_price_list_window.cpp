/*
 * Edits one customer's table of list numbers through the global array ListiniCategoria.
 * ApriListinoCategorie loads the category names and the customer's table, and RiempiGriglia copies
 * them into the grid, where row k stands for element k of the array. Typed values stay in the grid
 * until BitBtn1Click cleans them, copies them into the array and has SalvaListiniCategoria write
 * the file. Printing takes its text from the grid, so it shows values that are not saved yet.
 */
#include "warehouse/pricelists/category_price_list_window.h"

#include "foundation/dates/dates.h"
#include "foundation/neighbour_services.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/help/help_window.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/categories.h"
#include "warehouse/pricelists/category_price_lists.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace qo {

namespace {

constexpr int LxcColNumero = 0;
constexpr int LxcColNome = 1;
constexpr int LxcColListino = 2;
// Index of the category kind in TabellaCategorie: its name heads the second column and its entries
// name the rows.
constexpr int LxcTipoCategoria = 6;

}  // namespace

TFormLixCat::TFormLixCat(QWidget* genitore)
    : FinestraModale(genitore, "TFormLixCat", QStringLiteral("Listino per Categorie")) {
  using platform::CreaControllo;
  Label1 = CreaControllo<QLabel>(this, "Label1");
  Label2 = CreaControllo<QLabel>(
      this, "Label2",
      QStringLiteral("Indicare per ogni categoria quale prezzo di listino applicare al cliente."));
  // One title row plus one row per category, 1001 in all, which keeps row numbers equal to
  // category numbers.
  StringGrid1 = platform::CreaGriglia(this, "StringGrid1", 3, MaxCategorieListino + 1, 1);
  StringGrid1->ImpostaModifica(true);
  StringGrid1->ImpostaAllineamento(LxcColListino, Qt::AlignCenter);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Stampa"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Annulla"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  BitBtn4->setVisible(false);
  QWidget* pulsanti = Contenitore(platform::RigaPulsanti({BitBtn1, BitBtn2, BitBtn3, BitBtn4}));
  ImpostaPannello(pulsanti);
  QVBoxLayout* colonna = platform::LayoutFinestra(this, {Label1, Label2, StringGrid1, pulsanti});
  colonna->setStretchFactor(StringGrid1, 1);
  // The viewport is watched rather than the grid itself, because its width is the space the
  // columns share.
  StringGrid1->viewport()->installEventFilter(this);
  resize(520, 600);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormLixCat::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormLixCat::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormLixCat::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TFormLixCat::BitBtn4Click);
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    return TastoGriglia(tasto);
  };
}

// Only observes the resize: the event still goes on to the base class, whose answer is returned.
bool TFormLixCat::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == StringGrid1->viewport() && evento->type() == QEvent::Resize) LarghezzeColonne();
  return FinestraModale::eventFilter(oggetto, evento);
}

// Number and list columns take 10% and 18% of the width, each with a minimum, and the name column
// gets the rest less 2 pixels. A viewport 500 wide gives 50, 90 and 358. Below the minimums the
// columns together may be wider than the viewport.
void TFormLixCat::LarghezzeColonne() {
  const int larghezza = StringGrid1->viewport()->width();
  const int numero = std::max(20, static_cast<int>(larghezza * 0.10));
  const int listino = std::max(30, static_cast<int>(larghezza * 0.18));
  StringGrid1->ImpostaLarghezzaColonna(LxcColNumero, numero);
  StringGrid1->ImpostaLarghezzaColonna(LxcColListino, listino);
  StringGrid1->ImpostaLarghezzaColonna(LxcColNome, std::max(60, larghezza - numero - listino - 2));
}

// Needs CaricaCategorie and CaricaListiniCategoria to have run first, since names and numbers both
// come from global tables.
void TFormLixCat::RiempiGriglia() {
  platform::AggiornamentoGriglia blocco(*StringGrid1);
  StringGrid1->ImpostaCella(LxcColNumero, 0, QStringLiteral("N."));
  StringGrid1->ImpostaCella(LxcColNome, 0, NomeTipoCategoria(LxcTipoCategoria));
  StringGrid1->ImpostaCella(LxcColListino, 0, QStringLiteral("Listino"));
  for (int k = 1; k <= MaxCategorieListino; ++k) {
    const std::int32_t n = ListiniCategoria[static_cast<std::size_t>(k)];
    StringGrid1->ImpostaCella(LxcColNumero, k, InteroDueSpazi(k));
    StringGrid1->ImpostaCella(LxcColNome, k,
                              TabellaCategorie[LxcTipoCategoria][static_cast<std::size_t>(k)]);
    StringGrid1->ImpostaCella(LxcColListino, k, InteroTestoVuoto(n));
  }
}

// Searches from the bottom, so gaps do not matter: with rows 3 and 40 filled the result is 40. A
// cell holding only spaces counts as blank.
int TFormLixCat::UltimaRigaListino() const {
  for (int r = MaxCategorieListino; r >= 1; --r)
    if (!StringGrid1->Cella(LxcColListino, r).trimmed().isEmpty()) return r;
  return 0;
}

// Enter closes the cell editor first, so that the cell holds the typed text, then cleans the cell
// and moves one row down in the same column. A "6" typed in row 5 is emptied and the cursor goes
// to row 6. The result is true when the key was used here, false for other keys.
bool TFormLixCat::TastoGriglia(int tasto) {
  if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
  StringGrid1->ConcludiModifica();
  CompletaCellaGriglia(*StringGrid1, 1);
  const int riga = StringGrid1->currentRow();
  const int colonna = StringGrid1->currentColumn();
  if (riga >= 1 && colonna == LxcColListino)
    StringGrid1->ImpostaCella(colonna, riga,
                              NormalizzaListinoCella(StringGrid1->Cella(colonna, riga)));
  // On the last row the cursor stays where it is.
  if (riga + 1 < StringGrid1->rowCount()) StringGrid1->setCurrentCell(riga + 1, colonna);
  return true;
}

// Stores the grid in the array and saves it. A conversion error is reported but does not stop the
// save; the window closes only when the file was written.
void TFormLixCat::BitBtn1Click() {
  StringGrid1->ConcludiModifica();
  // A cell typed without Enter is cleaned as Enter would have: a number that is no list ("6",
  // "9") is never stored.
  const int ultima = UltimaRigaListino();
  bool errore = false;
  // SalvaListiniCategoria takes the file name from element 0 and sets it to 0 when writing fails,
  // so it must be set again on each press of OK.
  ListiniCategoria[0] = Cliente;
  for (int r = 1; r <= MaxCategorieListino; ++r) {
    std::int32_t n = 0;
    // Rows after the last filled one are stored as 0, which also wipes numbers that were loaded
    // and then deleted in the grid.
    if (r <= ultima) {
      const QString cella = NormalizzaListinoCella(StringGrid1->Cella(LxcColListino, r));
      // The cleaned text goes back to the grid, so what is shown matches what is stored if the
      // window stays open.
      StringGrid1->ImpostaCella(LxcColListino, r, cella);
      if (!cella.isEmpty()) n = ConvertiInteroFlag(cella, errore);
    }
    ListiniCategoria[static_cast<std::size_t>(r)] = n;
  }
  SegnalaDatiErrati(errore, QStringLiteral("Listini"));
  // A table that could not be written keeps the window open with what was typed.
  if (!SalvaListiniCategoria()) return;
  Confermato = true;
  accept();
}

// Ends the open cell edit first, so that the value being typed is printed too. Rows past the last
// filled list number are left out.
void TFormLixCat::BitBtn2Click() {
  StringGrid1->ConcludiModifica();
  QString titolo;
  PrefissoDataStampa(titolo);
  QString configurazione;
  ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1), 0,
                              titolo + QStringLiteral("Listino per Categorie ") + Label1->text(),
                              configurazione, 0, UltimaRigaListino(), 0, 2);
}

// The array was not touched while typing, so leaving here keeps the table as it was loaded.
void TFormLixCat::BitBtn3Click() {
  reject();
}

void TFormLixCat::BitBtn4Click() {
  ApriIntroduzioneHelp();
}

// A customer code out of range returns without a message, before access is even checked. Cliente
// must be set before the window is shown, because OK saves under that code.
void ApriListinoCategorie(std::int32_t cliente, const QString& nome) {
  if (cliente < 1 || cliente > 99999998 || !ControllaAccesso(1, false, true)) return;
  TFormLixCat finestra;
  CaricaCategorie(false);
  // Must come before RiempiGriglia, which copies the array into the cells.
  CaricaListiniCategoria(cliente);
  finestra.Cliente = cliente;
  finestra.RiempiGriglia();
  finestra.StringGrid1->setCurrentCell(1, LxcColListino);
  finestra.Label1->setText(UnisciSeSecondo(QStringLiteral("di:"), nome));
  QString caption;
  PrefissoCaption(QStringLiteral("Listino per Categorie"), caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
}

}  // namespace qo
