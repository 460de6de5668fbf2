/*
 * Shows the collected summary lines in a modal grid window, where they can be sorted, searched and
 * printed. MostraRiepilogoEstrattiConto builds the window, has Riempi load it from the shared list
 * RiepilogoEC, and empties that list after closing. The filling works out the balances and returns
 * the grand totals, which go to Label2. Printing reads the grid and that label again, so it
 * follows the current row order. The colours are worked out at paint time from the cell texts.
 */
#include "receivables/statement_summary.h"

#include "receivables/statement_printing.h"
#include "receivables/statements_ledger.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/help/help_window.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/grid_sort_window.h"

#include <QLabel>
#include <QPushButton>

namespace qo {

namespace {

using platform::CreaControllo;

// The order must match the headings set in the constructor. The amounts stay last because the
// drawing code treats every column from RpDare on as an amount.
constexpr int RpNumero = 0, RpNome = 1, RpDare = 2, RpAvere = 3, RpSaldo = 4;
constexpr int RpColonne = 5;
constexpr int RpRosso = 0x0000FF, RpVerde = 0x008000;

// A line carries no type field, so its kind is known only by this marker in the name. The marker
// must stay equal to the one in the heading lines added to the list.
bool RigaIntestazioneRp(const QString& nome) {
  return nome.contains(QStringLiteral("> > >  "));
}
bool RigaTotaliRp(const QString& nome) {
  return nome.contains(QStringLiteral("Totali ---> Dare "));
}

}  // namespace

// Line i of voci goes to row i + 1, under the headings. With subtotali and segno 1, a credit of
// 100 and then a debit of 30 show 100 and 70; the totals line shows 70 and the next party starts
// from 0. The returned totals add the amounts of every line, whatever its kind.
TotaliRiepilogoEC RiempiGrigliaRiepilogoEC(platform::Griglia& griglia,
                                           const QList<VoceRiepilogoEC>& voci, bool subtotali) {
  TotaliRiepilogoEC t;
  // One row more than the lines leaves room for the headings: 250 lines need 251 rows.
  griglia.setRowCount(std::max<int>(100, int(voci.size()) + 1));
  platform::AggiornamentoGriglia blocco(griglia);
  griglia.Modello().Svuota(1, 0);
  // A factor of 1 makes the balance credit minus debit, -1 debit minus credit; the rows and the
  // grand total use the same one.
  const int segno = SegnoSaldoEC();
  double corrente = 0.0;
  for (int r = 1; r < griglia.rowCount(); ++r)
    griglia.ImpostaCella(RpNumero, r, QString::number(r));
  for (int i = 0; i < voci.size(); ++i) {
    const VoceRiepilogoEC& v = voci.at(i);
    const int r = i + 1;
    griglia.ImpostaCella(RpNome, r, v.Nome);
    griglia.ImpostaCella(RpDare, r, ImportoEC(v.Dare, true));
    griglia.ImpostaCella(RpAvere, r, ImportoEC(v.Aver, true));
    t.dare += v.Dare;
    t.avere += v.Aver;
    if (!subtotali) {
      griglia.ImpostaCella(RpSaldo, r, ImportoEC((v.Aver - v.Dare) * segno, true));
    } else if (RigaTotaliRp(v.Nome)) {
      // Shown before the reset, or the party's closing balance would be lost. The line's own
      // amounts do not enter the running balance.
      griglia.ImpostaCella(RpSaldo, r, ImportoEC(corrente, false));
      corrente = 0.0;
    } else if (!griglia.Cella(RpDare, r).trimmed().isEmpty() ||
               !griglia.Cella(RpAvere, r).trimmed().isEmpty()) {
      // The condition reads the texts just written, not the numbers, so a line whose two amounts
      // were written blank gets no balance.
      corrente += segno * (v.Aver - v.Dare);
      griglia.ImpostaCella(RpSaldo, r, ImportoEC(corrente, false));
    }
  }
  t.saldo = (t.avere - t.dare) * segno;
  return t;
}

TFormRpEstC::TFormRpEstC(const QString& paginaHelp, bool subtotali)
    : FinestraModale(nullptr, "TFormRpEstC", QStringLiteral("Riepilogo Estratti Conto")),
      paginaHelp_(paginaHelp),
      subtotali_(subtotali) {
  JvSg = new platform::Griglia(this, "JvSg", RpColonne, 100, 1, 1);
  JvSg->ImpostaModifica(false);
  ImpostaAspettoGrigliaJv(*JvSg);
  JvSg->Modello().ImpostaRiga(0,
                              {QStringLiteral("N."), QStringLiteral("Nome"), QStringLiteral("Dare"),
                               QStringLiteral("Avere"), QStringLiteral("Saldo")});
  // Runs at each cell drawing and captures the window, which is also the grid's parent.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    int sfondo = 0xFFFFFF;
    const int testo = ColoreCella(colonna, riga, sfondo);
    DisegnaCellaGrigliaJv(*JvSg, colonna, riga, riga == 0 || colonna == RpNumero,
                          riga > 0 && colonna >= RpDare, a, sfondo, testo, -1);
  };
  Label1 = CreaControllo<QLabel>(this, "Label1", QStringLiteral("Totali: "));
  Label2 = CreaControllo<QLabel>(this, "Label2");
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  Button_Ordina = CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina"));
  Button_trov = CreaControllo<QPushButton>(this, "Button_trov", QStringLiteral("Trova"));
  Button_succ = CreaControllo<QPushButton>(this, "Button_succ", QStringLiteral("Trova successivo"));
  // Stays off until a search reports a result through TrovaClick.
  Button_succ->setEnabled(false);
  BitBtn_Help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  // Sorting would tear headings, movements and totals lines apart, and the running balances would
  // no longer match their rows.
  Button_Ordina->setVisible(!subtotali);
  auto* pannello = Contenitore(
      platform::LayoutRiga({Label1, Label2, platform::Elastico{}, BitBtn_Stampa, Button_Ordina,
                            Button_trov, Button_succ, BitBtn_Help, BitBtn1}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {JvSg, pannello});
  resize(1000, 600);
  MantieniGeometria();
  QString caption;
  PrefissoCaption(QStringLiteral("Riepilogo Estratti Conto"), caption);
  setWindowTitle(caption);

  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { StampaClick(); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] { OrdinaClick(); });
  connect(Button_trov, &QPushButton::clicked, this, [this] { TrovaClick(true); });
  connect(Button_succ, &QPushButton::clicked, this, [this] { TrovaClick(false); });
  connect(BitBtn_Help, &QPushButton::clicked, this, [this] { ApriHelp(paginaHelp_); });
}

// To be called after construction and before showing. The found cell is reset first, because its
// row may hold another line after refilling.
void TFormRpEstC::Riempi() {
  CellaTrovata = Cella{};
  const TotaliRiepilogoEC t = RiempiGrigliaRiepilogoEC(*JvSg, RiepilogoEC, subtotali_);
  DividiColonne();
  // StampaClick reuses this text as the totals line of the print.
  Label2->setText(ImportoEC(t.dare, false) + QStringLiteral("   ") + ImportoEC(t.avere, false) +
                  QStringLiteral("      ") + ImportoEC(t.saldo, false));
  JvSg->setCurrentCell(1, RpNome);
  JvSg->setFocus();
}

// The name column takes what the others leave, so rounding never opens a gap: a width of 1000
// gives 60, three times 130 and 550. Below 400 the columns keep the widths for 400.
void TFormRpEstC::DividiColonne() {
  const int larghezza = std::max(400, JvSg->viewport()->width());
  const int numero = larghezza * 6 / 100;
  const int importo = larghezza * 13 / 100;
  JvSg->ImpostaLarghezzaColonna(RpNumero, numero);
  for (int c : {RpDare, RpAvere, RpSaldo}) JvSg->ImpostaLarghezzaColonna(c, importo);
  JvSg->ImpostaLarghezzaColonna(RpNome, larghezza - numero - 3 * importo);
}

// Needs JvSg to exist, so the constructor creates the grid before it calls resize.
void TFormRpEstC::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  DividiColonne();
}

// The number column is left out because it is filled in every row and would make the whole grid
// count as used.
int TFormRpEstC::UltimaRigaRiepilogo() const {
  return UltimaRigaUsata(*JvSg, RpNome, RpAvere);
}

// Returns the text colour and gives the background through sfondo, which row 0 leaves as it was.
// The search highlight comes after the line kind so that it also shows on headings and totals
// lines.
int TFormRpEstC::ColoreCella(int colonna, int riga, int& sfondo) const {
  if (riga < 1) return 0;
  const QString nome = JvSg->Cella(RpNome, riga);
  if (RigaIntestazioneRp(nome)) {
    const QColor c = JvSg->Aspetto().coloreRiga;
    sfondo = ColoreRGB(c.red(), c.green(), c.blue());
  } else if (RigaTotaliRp(nome)) {
    const QColor c = JvSg->Aspetto().coloreRiga;
    sfondo = CambiaLuminosita(ColoreRGB(c.red(), c.green(), c.blue()), -12);
  } else {
    sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
  }
  if (riga == CellaTrovata.riga) sfondo = colonna == CellaTrovata.colonna ? 0x00F200 : 0xA6FFA6;
  if (colonna == RpDare) return RpRosso;
  if (colonna == RpAvere) return RpVerde;
  const QString saldo = JvSg->Cella(RpSaldo, riga);
  if (colonna == RpSaldo) return ColoreSaldo(saldo);
  if (!EcEvidenziaRigheOk) return 0;
  // Without subtotals the name takes the colour of its balance; with them, that of the only side
  // holding an amount, and stays black when both or neither do.
  if (!subtotali_) return saldo.trimmed().isEmpty() ? 0 : ColoreSaldo(saldo);
  const bool dare = !JvSg->Cella(RpDare, riga).trimmed().isEmpty();
  const bool avere = !JvSg->Cella(RpAvere, riga).trimmed().isEmpty();
  if (dare && !avere) return RpRosso;
  if (avere && !dare) return RpVerde;
  return 0;
}

void TFormRpEstC::StampaClick() {
  const int ultima = UltimaRigaRiepilogo();
  if (ultima < 1) return;
  QString titolo;
  PrefissoDataStampa(titolo);
  // The print works on the preview grid, so the copy must come first.
  CopiaGrigliaAnteprima(TabellaDaGriglia(*JvSg));
  StampaTesto(TabellaDaGriglia(GrigliaAnteprima()), 0, RpNumero, RpColonne - 1, 0, ultima, 0,
              InsiemeColonne(), Colonne({RpDare, RpAvere, RpSaldo}), Colonne({RpNumero}), true,
              mascheraStampa_, titolo + windowTitle(), QStringLiteral("Totali: ") + Label2->text());
}

void TFormRpEstC::OrdinaClick() {
  // The button is hidden in this case, but the method is public and must hold the rule itself.
  if (subtotali_) return;
  const int ultima = UltimaRigaRiepilogo();
  if (ultima < 2) return;
  // With the cursor in the number column the sort goes by name.
  const int colonna = std::max(RpNome, JvSg->currentColumn());
  OrdinaGrigliaJv(*JvSg, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 1, 1,
                  ultima, 2, colonna > RpNome ? 1 : 0, 0, false);
}

void TFormRpEstC::TrovaClick(bool chiedi) {
  // The lower bound of 1 keeps the row range valid when the list is empty.
  Button_succ->setEnabled(
      CercaFraseGrigliaJv(chiedi, *JvSg, 1, std::max(1, UltimaRigaRiepilogo())));
  // Repaints the cells, since ColoreCella takes the highlight from CellaTrovata.
  JvSg->viewport()->update();
}

// The inner block destroys the window before the list is emptied. A second call needs the lines
// collected anew.
void MostraRiepilogoEstrattiConto(const QString& paginaHelp, bool subtotali) {
  {
    TFormRpEstC finestra(paginaHelp, subtotali);
    finestra.Riempi();
    platform::MostraModale(finestra);
  }
  LiberaRiepilogoEC();
}

}  // namespace qo
