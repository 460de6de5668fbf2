/*
 * Lists candidate source documents in a modal grid and lets the user tick the ones to transfer.
 * The caller's vector is input and output: entries flagged Selezionato become rows, and on
 * confirmation the flags are cleared and set again from the ticked rows. In between, the grid is
 * the working state: ticks, document keys and amounts are read back from cell text. Code names
 * columns by logical number and converts them through Pos, because the user can reorder them.
 * CostruisciColonne has to run before RiempiRighe and RiempiOrdine, which rely on its column
 * count, positions and headings.
 */
#include "document_output/transfer/transfer_selection_window.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/long_description.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/grid_sort_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>

namespace qo {

using platform::CreaControllo;

namespace {

// The default columns; the additional header fields in use follow from ColAggiuntive.
enum Col {
  // Holds the tick: "###" when ticked, empty otherwise. It stays at grid position 0 in a custom
  // order too, since entry 0 of the order is fixed.
  Selez,
  // The formatted document number. An empty cell here marks a row without a document, which cannot
  // be ticked.
  Doc,
  Boll,
  Anno,
  DataDoc,
  Num,
  St,
  // C7 and C8 show their own column heading when the state is set and nothing when it is not, so
  // tests on them look for an empty cell or compare with the heading.
  C7,
  C8,
  Nome,
  Imponibile,
  Imposta,
  Totale,
  Dm1,
  Dm2,
  Dm3,
  // Equals the count of fixed columns, 16, so the first additional field has logical column 16. A
  // new fixed column goes before it and needs a heading at the same place in CostruisciColonne.
  ColAggiuntive
};

// Also part of the key under which the column widths are stored; changing it would orphan the
// widths users have saved.
const char* const NomeForm = "FormTrasfR";
// The print settings of the list.
constexpr int NumeroStampaSelezione = 41;

// Takes a logical column, not a grid position. The -1 that callers use for "not found" gives
// false.
bool ColonnaCentrata(int c) {
  return c == Selez || c == Boll || c == Anno || c == DataDoc || c == St || c == C7 || c == C8;
}

bool ColonnaDestra(int c) {
  return c == Doc || c == Imponibile || c == Imposta || c == Totale;
}

// Reads back a number written with thousands dots: "1.234" gives 1234. Empty or non-numeric text
// gives 0, which the callers treat as no document.
int NumeroDoc(const QString& testo) {
  QString n = testo.trimmed();
  n.remove(QLatin1Char('.'));
  return n.toInt();
}

}  // namespace

// Gives the headings of the Num, C7 and C8 columns, in that order. Each case must return three
// entries, because stati_[0] to stati_[2] are read without a size check.
QStringList IntestazioniStatoTrasf(int tipo) {
  switch (tipo) {
    case 1:
      return {"Fatt", "Inc", "Cnt"};
    case 2:
      return {"Prof", "Tr", "Ac"};
    case 3:
      return {"Lav", "Ul", "Tr"};
    case 4:
      return {"Prev", "Cf", "Tr"};
    case 5:
      return {"D.F.", "Reg", "Cnt"};
    case 6:
      return {"Ddt", "Tr", "Sc"};
    default:
      return {"Ord", "Ev", "Tr"};
  }
}

// One layout file for each combination of source type, series and transfer kind: type 6, a series
// with letter A and kind 5 give "Ptrasf__6A_5".
QString NomeFileLayoutTrasf(int tipo, int serie, int tipoTrasf) {
  return PercorsoFileAzienda(QStringLiteral("Ptrasf__") + QString::number(tipo) +
                                 QString(LetteraBollettario(serie)) + QLatin1Char('_') +
                                 QString::number(tipoTrasf),
                             QStringLiteral("dat"));
}

// Turns the saved text into a list that tells, for each place, which logical column stands there.
// Place 0 is not in the text and stays column 0. With 4 columns "2|1|" gives {0, 2, 1, 3}: the
// third item is empty, so place 3 keeps column 3.
std::vector<int> OrdineColonneTrasf(const QString& testo, int colonne) {
  const QStringList numeri = testo.split(QLatin1Char('|'));
  std::vector<int> ordine(static_cast<std::size_t>(std::max(colonne, 1)), 0);
  for (int r = 1; r < colonne; ++r) {
    bool ok = false;
    const int n = numeri.value(r - 1).trimmed().toInt(&ok);
    // Missing, non-numeric or out-of-range items fall back to their own place, so a text saved
    // with a different number of additional fields still gives valid indices. Duplicates can
    // remain; PosizioniColonneTrasf deals with them.
    ordine[static_cast<std::size_t>(r)] = ok && n >= 1 && n <= colonne - 1 ? n : r;
  }
  return ordine;
}

// The inverse of OrdineColonneTrasf: the grid position of each logical column. The order {0, 3, 1,
// 2} gives {0, 2, 3, 1}, as column 1 stands in place 2, column 2 in place 3 and column 3 in place
// 1.
std::vector<int> PosizioniColonneTrasf(const QString& testo, int colonne) {
  const std::vector<int> ordine = OrdineColonneTrasf(testo, colonne);
  std::vector<int> posizioni(ordine.size());
  for (std::size_t c = 0; c < posizioni.size(); ++c) {
    // A column that the order does not mention keeps its own index, which may clash with another.
    // With 3 columns the text "2" gives the order {0, 2, 2}: column 1 keeps place 1 and column 2
    // finds place 1 too, so the check below restores the default order.
    posizioni[c] = static_cast<int>(c);
    for (std::size_t r = 1; r < ordine.size(); ++r)
      if (ordine[r] == static_cast<int>(c) && c > 0) {
        posizioni[c] = static_cast<int>(r);
        break;
      }
  }
  // An order that puts two columns in one place is not used.
  if (std::set<int>(posizioni.begin(), posizioni.end()).size() != posizioni.size())
    for (std::size_t c = 0; c < posizioni.size(); ++c) posizioni[c] = static_cast<int>(c);
  return posizioni;
}

// Returns false and leaves the layout untouched when the file does not exist or cannot be opened,
// so the caller's defaults stay in force. The reads follow the order of the writes in
// SalvaLayoutSelezioneTrasf; a change to one needs the same change to the other.
bool CaricaLayoutSelezioneTrasf(const QString& percorso, LayoutSelezioneTrasf& layout) {
  if (!QFile::exists(percorso)) return false;
  LettoreParametri f;
  bool apertoOk = false;
  if (!ApriFileParametriLettura(f, apertoOk, percorso, false)) return false;
  f.SaltaRighe(1);  // "Vesione24122020", not checked
  int personale = layout.ordinePersonale ? 1 : 0;
  int totali = layout.stampaTotali ? 1 : 0;
  f.LeggiIntero(personale);
  f.LeggiIntero(totali);
  f.LeggiTesto(layout.ordine);
  // A flag counts as set for any value above zero.
  layout.ordinePersonale = personale > 0;
  layout.stampaTotali = totali > 0;
  f.Chiudi(percorso, true);
  return true;
}

// Writes the version line, the two flags and the column order, one after the other as the reader
// expects them. The result is false if the file cannot be opened, otherwise it is what closing the
// file reports.
bool SalvaLayoutSelezioneTrasf(const QString& percorso, const LayoutSelezioneTrasf& layout) {
  ScrittoreParametri f;
  if (!ApriFileParametriScrittura(f, false, percorso)) return false;
  f.ScriviTesto(QStringLiteral("Vesione24122020"));
  f.ScriviFlag(layout.ordinePersonale);
  f.ScriviFlag(layout.stampaTotali);
  f.ScriviTesto(layout.ordine);
  return f.Chiudi();
}

TFormTrasfR::TFormTrasfR(std::vector<DocOrigine>& origini, const RichiestaSelezioneTrasf& richiesta,
                         QWidget* genitore)
    : FinestraModale(genitore, NomeForm, QStringLiteral("Documenti da trasferire")),
      origini_(origini),
      richiesta_(richiesta) {
  MantieniGeometria();
  // The source type follows from the transfer kind and is needed first: the state headings, the
  // layout file name, the width keys and every document read depend on it.
  tipo_ = TipoOrigineTrasf(richiesta.tipoTrasf);
  stati_ = IntestazioniStatoTrasf(tipo_);
  QString caption;
  PrefissoCaption(
      richiesta.titolo.isEmpty() ? QStringLiteral("Documenti da trasferire") : richiesta.titolo,
      caption);
  setWindowTitle(caption);

  auto* GroupBox3 = CreaControllo<QGroupBox>(
      this, "GroupBox3", QStringLiteral(" Documenti da ") + richiesta.verbo + QStringLiteral(" "));
  JvSg = new platform::Griglia(GroupBox3, "JvSg", ColAggiuntive, 2, 1, 0);
  platform::LayoutFinestra(GroupBox3, {JvSg});
  auto* GroupBox4 = CreaControllo<QGroupBox>(this, "GroupBox4", QStringLiteral(" Dettaglio "));
  JvSg2 = new platform::Griglia(GroupBox4, "JvSg2", 2, 2, 1, 0);
  platform::LayoutFinestra(GroupBox4, {JvSg2});
  // A hidden one-row grid with the headings in default order. RiempiOrdine looks captions up here
  // by logical column, which JvSg cannot offer once its columns are reordered.
  StringGrid_Aus = new platform::Griglia(this, "StringGrid_Aus", ColAggiuntive, 1, 0, 0);
  StringGrid_Aus->hide();

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Stampa"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3");
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Seleziona"));
  BitBtn5 = CreaControllo<QPushButton>(this, "BitBtn5", QStringLiteral("Selez. tutti"));
  BitBtn5->setToolTip(QStringLiteral("Consente di selezionare tutti i documenti"));
  BitBtn6 = CreaControllo<QPushButton>(this, "BitBtn6", QStringLiteral("Visualizza doc."));
  BitBtn7 = CreaControllo<QPushButton>(this, "BitBtn7", QStringLiteral("Help"));
  Button_Ordina = CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina"));
  Button_OrInv = CreaControllo<QPushButton>(this, "Button_OrInv", QStringLiteral("Inverti"));
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("St. totali"));

  // The column order.
  CheckBox_OrdCol =
      CreaControllo<QCheckBox>(this, "CheckBox_OrdCol", QStringLiteral("Definire ordine colonne"));
  GroupBox_ClOrd = CreaControllo<QGroupBox>(this, "GroupBox_ClOrd", QString());
  CheckBox_ClPers = CreaControllo<QCheckBox>(
      GroupBox_ClOrd, "CheckBox_ClPers",
      QStringLiteral("Utilizza l\u2019ordine personalizzato delle colonne"));
  Panel_ClOrd = CreaControllo<QWidget>(GroupBox_ClOrd, "Panel_ClOrd");
  StringGrid_ClOrd = new platform::Griglia(Panel_ClOrd, "StringGrid_ClOrd", 2, 2, 1, 0);
  StringGrid_ClOrd->ImpostaSelezioneRiga(true);
  Button_ClSu = CreaControllo<QPushButton>(Panel_ClOrd, "Button_ClSu", QStringLiteral("Su"));
  Button_ClGiu = CreaControllo<QPushButton>(Panel_ClOrd, "Button_ClGiu", QStringLiteral("Giù"));
  Button_ClDef =
      CreaControllo<QPushButton>(Panel_ClOrd, "Button_ClDef", QStringLiteral("Ripristina"));
  Button_Agg =
      CreaControllo<QPushButton>(Panel_ClOrd, "Button_Agg", QStringLiteral("Rivisualizza"));
  Button_Sav1 = CreaControllo<QPushButton>(Panel_ClOrd, "Button_Sav1", QStringLiteral("Salva"));
  platform::LayoutFinestra(
      Panel_ClOrd,
      {StringGrid_ClOrd, platform::LayoutRiga({Button_ClSu, Button_ClGiu, Button_ClDef}),
       platform::LayoutRiga({Button_Agg, Button_Sav1})});
  platform::LayoutFinestra(GroupBox_ClOrd, {CheckBox_ClPers, Panel_ClOrd});
  // Both start hidden. The group follows CheckBox_OrdCol, while the inner panel needs
  // CheckBox_ClPers as well; the two toggled handlers below keep this rule.
  GroupBox_ClOrd->hide();
  Panel_ClOrd->hide();

  const auto etichetta = [this](const char* nome, const QString& testo = QString()) {
    return CreaControllo<QLabel>(this, nome, testo);
  };
  Label1 = etichetta("Label1", QStringLiteral("Trasferiti"));
  Label2 = etichetta("Label2", QStringLiteral("Non trasferiti"));
  Label6 = etichetta("Label6");
  Label7 = etichetta("Label7");
  Label8 = etichetta("Label8");
  Label9 = etichetta("Label9");
  Label10 = etichetta("Label10");
  Label11 = etichetta("Label11");
  Label12 = etichetta("Label12");
  for (QLabel* l : {Label6, Label7, Label8, Label9, Label10, Label11})
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Row 1 holds the sums of the ticked documents (Label6 to Label8), row 2 those of the unticked
  // ones (Label9 to Label11). Ricalcola fills them in that order.
  auto* totali = new QGridLayout;
  totali->addWidget(etichetta("Label3", QStringLiteral("Imponibile")), 0, 1, Qt::AlignRight);
  totali->addWidget(etichetta("Label4", QStringLiteral("Imposta")), 0, 2, Qt::AlignRight);
  totali->addWidget(etichetta("Label5", QStringLiteral("Totale")), 0, 3, Qt::AlignRight);
  totali->addWidget(Label1, 1, 0);
  totali->addWidget(Label6, 1, 1);
  totali->addWidget(Label7, 1, 2);
  totali->addWidget(Label8, 1, 3);
  totali->addWidget(Label2, 2, 0);
  totali->addWidget(Label9, 2, 1);
  totali->addWidget(Label10, 2, 2);
  totali->addWidget(Label11, 2, 3);
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({platform::LayoutColonna({GroupBox3, GroupBox4}),
                                   platform::LayoutColonna(
                                       {CheckBox_OrdCol, GroupBox_ClOrd, platform::Elastico{}})}),
             platform::LayoutRiga({totali, platform::Elastico{}}),
             platform::LayoutRiga({BitBtn4, BitBtn5, BitBtn6, Label12, Button_Ordina, Button_OrInv,
                                   platform::Elastico{}, CheckBox1, BitBtn2, BitBtn7, BitBtn3,
                                   BitBtn1})});
  resize(1100, 680);

  // Columns with the default order, the defaults in StringGrid_Aus, then the layout file; rows.
  fileLayout_ = NomeFileLayoutTrasf(tipo_, richiesta.serie, richiesta.tipoTrasf);
  // The result can be ignored: without a file layout_ keeps its initial values.
  CaricaLayoutSelezioneTrasf(fileLayout_, layout_);
  // Has to precede CostruisciColonne, which reads the check box and not layout_. The handlers are
  // not connected yet, so setting it does not show the panel.
  CheckBox_ClPers->setChecked(layout_.ordinePersonale);
  CheckBox1->setChecked(layout_.stampaTotali);
  CostruisciColonne();
  RiempiRighe();
  RiempiOrdine();
  // The currentCellChanged connection is made further down, so this move does not fill the detail
  // grid; the explicit JvSgClick below does.
  JvSg->setCurrentCell(1, 1);
  if (RiepilogoOrdineInversoOk) Button_OrInvClick();
  JvSgClick();

  // Drawing: invoices not yet collected or registered in red, the Totale column maroon and a
  // step darker; alternate rows coloured.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    // The grid passes a displayed position, so the logical column is searched for. If none
    // matches, c stays -1 and the cell gets the plain look.
    int c = -1;
    for (int k = 0; k < colonne_; ++k)
      if (Pos(k) == colonna) c = k;
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (c == Totale) sfondo = CambiaLuminosita(sfondo, -6);
    // Colours are in blue-green-red order: 0x000080 is maroon and 0x0000FF red.
    int testo = c == Totale ? 0x000080 : 0;
    // The test on Doc keeps the header and blank rows out. Red replaces the maroon of the Totale
    // column, since it is assigned last.
    if ((tipo_ == 1 || tipo_ == 5) && riga > 0 && !JvSg->Cella(Pos(Doc), riga).isEmpty() &&
        JvSg->Cella(Pos(C7), riga).trimmed().isEmpty())
      testo = 0x0000FF;
    DisegnaCellaGrigliaJv(*JvSg, colonna, riga, riga == 0 || ColonnaCentrata(c),
                          riga > 0 && ColonnaDestra(c), aspetto, sfondo, testo, 0);
  };
  AggiungiMenuLarghezze(JvSg, "JvSg");
  AggiungiMenuLarghezze(JvSg2, "JvSg2");

  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormTrasfR::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormTrasfR::BitBtn3Click);
  // Ticks the current row just as a double click or Enter does; all three go through SpuntaRiga,
  // which refreshes the totals.
  connect(BitBtn4, &QPushButton::clicked, this, [this] { SpuntaRiga(JvSg->currentRow()); });
  connect(BitBtn5, &QPushButton::clicked, this, &TFormTrasfR::SpuntaTutti);
  connect(BitBtn6, &QPushButton::clicked, this, &TFormTrasfR::BitBtn6Click);
  connect(BitBtn7, &QPushButton::clicked, this, [this] { ApriHelp(richiesta_.paginaAiuto); });
  connect(Button_Ordina, &QPushButton::clicked, this, &TFormTrasfR::Button_OrdinaClick);
  connect(Button_OrInv, &QPushButton::clicked, this, &TFormTrasfR::Button_OrInvClick);
  connect(CheckBox_OrdCol, &QCheckBox::toggled, this, [this](bool on) {
    GroupBox_ClOrd->setVisible(on);
    Panel_ClOrd->setVisible(on && CheckBox_ClPers->isChecked());
  });
  connect(CheckBox_ClPers, &QCheckBox::toggled, this,
          [this](bool on) { Panel_ClOrd->setVisible(on && CheckBox_OrdCol->isChecked()); });
  connect(Button_ClSu, &QPushButton::clicked, this, &TFormTrasfR::Button_ClSuClick);
  connect(Button_ClGiu, &QPushButton::clicked, this, &TFormTrasfR::Button_ClGiuClick);
  connect(Button_ClDef, &QPushButton::clicked, this, &TFormTrasfR::Button_ClDefClick);
  connect(Button_Agg, &QPushButton::clicked, this, &TFormTrasfR::Button_AggClick);
  connect(Button_Sav1, &QPushButton::clicked, this, &TFormTrasfR::Button_Sav1Click);
  connect(StringGrid_ClOrd, &platform::Griglia::currentCellChanged, this,
          [this] { AggiornaOrdineCliccato(); });
  connect(JvSg, &platform::Griglia::cellDoubleClicked, this,
          [this](int riga, int) { SpuntaRiga(riga); });
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this] { JvSgClick(); });
  connect(JvSg2, &platform::Griglia::cellClicked, this, [this] { JvSg2->viewport()->update(); });
  // Enter ticks or unticks the row and moves one row down.
  JvSg->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    // Other keys are reported as not handled.
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    const int riga = JvSg->currentRow();
    SpuntaRiga(riga);
    // No move from the last row, nor once BitBtn3Click has set chiusura_. The move itself
    // refreshes the detail through currentCellChanged.
    if (!chiusura_ && riga >= 1 && riga < JvSg->rowCount() - 1)
      JvSg->setCurrentCell(riga + 1, std::max(JvSg->currentColumn(), 0));
    return true;
  };
  // No row is ticked yet, so this puts all amounts under "Non trasferiti", gives BitBtn3 its
  // caption and disables it.
  Ricalcola();
}

// Adds three width commands to the grid's context menu, with the grid as parent of the actions.
// The first deletes the stored widths and fits the columns, the second stores the present widths,
// the third fits them without using the key.
void TFormTrasfR::AggiungiMenuLarghezze(platform::Griglia* griglia, const char* nome) {
  griglia->setContextMenuPolicy(Qt::ActionsContextMenu);
  const QString chiave = NomeColonneGriglia(nome);
  const auto voce = [this, griglia](const QString& testo, auto azione) {
    auto* a = new QAction(testo, griglia);
    connect(a, &QAction::triggered, this, azione);
    griglia->addAction(a);
  };
  voce(QStringLiteral("Larghezza Colonne > Automatica"), [griglia, chiave] {
    CancellaColJvSg(*griglia, chiave);
    AdattaColonneAuto(*griglia);
  });
  voce(QStringLiteral("\"             \"            > Blocca e Memorizza"),
       [griglia, chiave] { SaveColJvSg(*griglia, chiave); });
  voce(QStringLiteral("\"             \"            > Ottimizza solo ora"),
       [griglia] { AdattaTutteColonne(*griglia); });
}

// Widths are stored by document type and grid name, so unlike the layout file they are shared by
// all series and transfer kinds of that type.
QString TFormTrasfR::NomeColonneGriglia(const char* griglia) const {
  return SiglaTipoDoc(tipo_) + QLatin1Char('_') + QLatin1String(NomeForm) + QLatin1Char('_') +
         QLatin1String(griglia);
}

// Stored widths win; the columns are fitted to their content only when none can be loaded.
void TFormTrasfR::FormShow() {
  ImpostaAspettoGrigliaJv(*JvSg);
  ImpostaAspettoGrigliaJv(*JvSg2);
  if (!LoadColJvSg(*JvSg, NomeColonneGriglia("JvSg"))) AdattaTutteColonne(*JvSg);
  if (!LoadColJvSg(*JvSg2, NomeColonneGriglia("JvSg2"))) AdattaTutteColonne(*JvSg2);
  // The two columns share the visible width 12 to 88: 250 pixels give 30 and 220. Multiplying
  // before dividing keeps the integer division from yielding zero.
  StringGrid_ClOrd->ImpostaLarghezzaColonna(0, StringGrid_ClOrd->viewport()->width() * 12 / 100);
  StringGrid_ClOrd->ImpostaLarghezzaColonna(1, StringGrid_ClOrd->viewport()->width() * 88 / 100);
}

void TFormTrasfR::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  AdattaColonneAuto(*JvSg);
  AdattaColonneAuto(*JvSg2);
}

// Sets the column count, headings and positions and sizes the grid, but clears no data rows.
// Button_AggClick runs it again on a filled grid and must therefore empty and refill the rows
// itself.
void TFormTrasfR::CostruisciColonne() {
  // The questions of the loaded parameters (the source type's), in their order of use.
  OrdinaDomandeUsate(Documento{}, true);
  // Read only after OrdinaDomandeUsate has worked out the fields in use. Three fields make
  // colonne_ 19, with the fields in logical columns 16 to 18.
  const int domande = NumDomandeUsate;
  colonne_ = ColAggiuntive + domande;
  intestazioni_ = QStringList{
      "Selez.", "Doc.",          "Boll",          "Anno",         "data",       stati_[0],
      "St",     stati_[1],       stati_[2],       "Nome",         "Imponibile", "Imposta",
      "Totale", "Dest. Merce 1", "Dest. Merce 2", "Dest. Merce 3"};
  for (int k = 1; k <= domande; ++k) intestazioni_ << NomeDatoAggiuntivo[DomandaInPosizione(k)];
  // The check box decides, not the saved flag, so the user can see an order with "Rivisualizza"
  // before saving it.
  if (CheckBox_ClPers->isChecked()) {
    posizioni_ = PosizioniColonneTrasf(layout_.ordine, colonne_);
  } else {
    posizioni_.resize(static_cast<std::size_t>(colonne_));
    for (int c = 0; c < colonne_; ++c) posizioni_[static_cast<std::size_t>(c)] = c;
  }
  int righe = 0;
  // The same condition as in RiempiRighe, so there is a row for each document it can write.
  // Documents it then skips leave blank rows at the bottom.
  for (const DocOrigine& o : origini_) righe += o.Selezionato && o.Numero > 0 && o.Anno > 0 ? 1 : 0;
  JvSg->setColumnCount(colonne_);
  // At least the heading and one blank row, also when there is nothing to list; the constructor
  // makes cell (1, 1) current.
  JvSg->setRowCount(std::max(righe + 1, 2));
  for (int c = 0; c < colonne_; ++c) JvSg->ImpostaCella(Pos(c), 0, intestazioni_[c]);
  StringGrid_Aus->setColumnCount(colonne_);
  StringGrid_Aus->Modello().ImpostaRiga(0, intestazioni_);
}

// Writes every column of a row except the tick, so a refreshed row keeps its tick. The row must
// already exist and CostruisciColonne must have set the positions.
void TFormTrasfR::ScriviRiga(int riga, const Documento& d) {
  const Rec_TestFatt2v& t = d.Testata.REC;
  // Credit notes are shown with negative amounts and so lower the sums in Ricalcola: a total of
  // 122 is written as -122.
  const double segno = t.NotaCreditoOk ? -1.0 : 1.0;
  // With SommaIvaEsenteOk set, TOT_NON_SOGG is counted in: 100 and 20 show as 120.
  const double imponibile = t.TOT_IMPONIBILE + (SommaIvaEsenteOk ? t.TOT_NON_SOGG : 0.0);
  const auto cella = [this, riga](int c, const QString& testo) {
    JvSg->ImpostaCella(Pos(c), riga, testo);
  };
  cella(Doc, FormattaNumero(1, false, d.Numero));
  cella(Boll, QString(LetteraBollettario(d.Bollettario)));
  cella(Anno, QString::number(d.Anno));
  cella(DataDoc, d.Numero > 0 ? FormattaData(t.DGG, t.DMM, t.DAA) : QString());
  cella(Num, NumeroDocStampa(t));
  cella(St, TestoStatoUscita(t.StampatoDoc3));
  cella(C7, t.TrasfIncass ? stati_[1] : QString());
  // The text is the column's own heading, which Ricalcola compares with row 0 to recognise the
  // state.
  cella(C8, t.ScaricatoMag != 0 ? stati_[2] : QString());
  cella(Nome, NomeIntestatarioDoc(t));
  cella(Imponibile, ImportoStd(segno * imponibile));
  cella(Imposta, ImportoStd(segno * t.TOT_IMPOSTA));
  cella(Totale, ImportoStd(segno * t.TOT_FATTURA));
  cella(Dm1, t.DestMercNom);
  cella(Dm2, t.DestMercInd);
  cella(Dm3, t.DestMercCit);
  for (int c = ColAggiuntive; c < colonne_; ++c)
    cella(c, t.RISPOSTE3[DomandaInPosizione(c - ColAggiuntive + 1)]);
}

// Blanks the data cells and writes one row per readable document, in the order of origini_.
// Clearing starts at column 1, so ticks in column 0 remain unless the caller removes them.
void TFormTrasfR::RiempiRighe() {
  platform::AggiornamentoGriglia aggiornamento(*JvSg);
  for (int r = 1; r < JvSg->rowCount(); ++r)
    for (int c = 1; c < colonne_; ++c) JvSg->ImpostaCella(c, r, QString());
  int r = 1;
  for (DocOrigine& o : origini_) {
    if (!o.Selezionato || o.Numero <= 0 || o.Anno <= 0) continue;
    // A skipped document does not advance r, so the filled rows stay contiguous from row 1.
    const std::optional<Documento> d = LeggiDocumento(tipo_, o.Anno, o.Bollettario, o.Numero);
    // A document the user may not open gets no row.
    if (!d || !AccessoDocumento(d->Testata.REC)) continue;
    // The row at filling time. Sorting and reversing do not update it, and BitBtn3Click finds
    // documents by number, series and year instead.
    o.RigaGriglia = r;
    ScriviRiga(r, *d);
    ++r;
  }
}

// Lists the logical columns in their chosen order. The number in column 0 is the data:
// Button_AggClick and Button_Sav1Click build the order text from it, while the caption is only for
// reading.
void TFormTrasfR::RiempiOrdine() {
  const std::vector<int> ordine = OrdineColonneTrasf(layout_.ordine, colonne_);
  StringGrid_ClOrd->setRowCount(std::max(colonne_, 2));
  StringGrid_ClOrd->ImpostaCella(0, 0, QStringLiteral("N."));
  StringGrid_ClOrd->ImpostaCella(1, 0, QStringLiteral("Colonna"));
  for (int r = 1; r < colonne_; ++r) {
    const int n = ordine[static_cast<std::size_t>(r)];
    StringGrid_ClOrd->ImpostaCella(0, r, QString::number(n));
    StringGrid_ClOrd->ImpostaCella(1, r, StringGrid_Aus->Cella(n, 0));
  }
  AggiornaOrdineCliccato();
}

// The first row cannot go up nor the last one down. With the heading or no row current both
// buttons are disabled.
void TFormTrasfR::AggiornaOrdineCliccato() {
  const int r = StringGrid_ClOrd->currentRow();
  Button_ClSu->setEnabled(r > 1);
  Button_ClGiu->setEnabled(r >= 1 && r < StringGrid_ClOrd->rowCount() - 1);
}

// Blank rows can follow the documents, so this looks upwards from the end for a row with a number.
// It returns 0 for an empty list, which makes sorting and reversing do nothing.
int TFormTrasfR::UltimaRigaUsata() const {
  for (int r = JvSg->rowCount() - 1; r >= 1; --r)
    if (!JvSg->Cella(Pos(Doc), r).trimmed().isEmpty() ||
        !JvSg->Cella(Pos(Num), r).trimmed().isEmpty())
      return r;
  return 0;
}

// Reads the row's document again, using the key in its cells, and shows its lines in JvSg2. The
// heading, a blank row or no row gives number 0, which hides the two buttons that act on a
// document and empties the detail.
void TFormTrasfR::MostraDettaglio(int riga) {
  const int numero = riga >= 1 ? NumeroDoc(JvSg->Cella(Pos(Doc), riga)) : 0;
  BitBtn4->setVisible(numero > 0);
  BitBtn6->setVisible(numero > 0);
  std::optional<Documento> d;
  if (numero > 0)
    d = LeggiDocumento(tipo_, JvSg->Cella(Pos(Anno), riga).toInt(),
                       IndiceBollettarioDaLettera(JvSg->Cella(Pos(Boll), riga)), numero);
  if (d && AccessoDocumento(d->Testata.REC)) {
    ServiziTrasferimenti().MostraRighe(*JvSg2, *d);
  } else {
    // Two rows, the heading and one blank line, are kept for an empty detail.
    JvSg2->setRowCount(2);
    platform::SvuotaRigheGriglia(*JvSg2, 1);
  }
}

void TFormTrasfR::JvSgClick() {
  MostraDettaglio(JvSg->currentRow());
}

// Toggles the tick and recomputes the totals. Rows out of range, the heading and blank rows are
// ignored, so callers may pass the current row unchecked.
void TFormTrasfR::SpuntaRiga(int riga) {
  if (riga < 1 || riga >= JvSg->rowCount() || JvSg->Cella(Pos(Doc), riga).isEmpty()) return;
  JvSg->ImpostaCella(Pos(Selez), riga,
                     JvSg->Cella(Pos(Selez), riga).isEmpty() ? QStringLiteral("###") : QString());
  Ricalcola();
}

// Gives every document the same state, whatever its own tick was. tuttiProssimo_ says what the
// next click will do and drives the button text; ticking single rows does not change it.
void TFormTrasfR::SpuntaTutti() {
  for (int r = 1; r < JvSg->rowCount(); ++r)
    if (!JvSg->Cella(Pos(Doc), r).isEmpty())
      JvSg->ImpostaCella(Pos(Selez), r, tuttiProssimo_ ? QStringLiteral("###") : QString());
  tuttiProssimo_ = !tuttiProssimo_;
  BitBtn5->setText(tuttiProssimo_ ? QStringLiteral("Selez. tutti")
                                  : QStringLiteral("Desel. tutti"));
  BitBtn5->setToolTip(tuttiProssimo_
                          ? QStringLiteral("Consente di selezionare tutti i documenti")
                          : QStringLiteral("Consente di deselezionare tutti i documenti"));
  Ricalcola();
}

// Recomputes sums, count and captions from the cell texts rather than adjusting them, so it must
// run after any change to ticks or amounts.
void TFormTrasfR::Ricalcola() {
  // Entries 0 to 2 are taxable amount, tax and total of the ticked rows, entries 3 to 5 those of
  // the others, matching the label order further down.
  std::array<double, 6> tot{};
  int spuntate = 0;
  bool scaricati = false;
  bool nonScaricati = false;
  bool errati = false;
  const QString int8 = JvSg->Cella(Pos(C8), 0);
  for (int r = 1; r < JvSg->rowCount(); ++r) {
    if (JvSg->Cella(Pos(Totale), r).trimmed().isEmpty() &&
        JvSg->Cella(Pos(Imponibile), r).trimmed().isEmpty())
      continue;
    const bool spuntata = !JvSg->Cella(Pos(Selez), r).isEmpty();
    // A ticked row with 100, 22 and 122 adds to tot[0], tot[1] and tot[2]; unticked, the same row
    // adds to tot[3], tot[4] and tot[5].
    const std::size_t base = spuntata ? 0 : 3;
    const int colonne[3] = {Imponibile, Imposta, Totale};
    for (std::size_t i = 0; i < 3; ++i) {
      double v = 0;
      const QString testo = JvSg->Cella(Pos(colonne[i]), r);
      // An unreadable amount counts as zero. The error is shown once after the loop, however many
      // cells are affected.
      if (!testo.trimmed().isEmpty() && !ConvertiNumero(testo, v, CodFormatoImporti)) {
        errati = true;
        v = 0;
      }
      tot[base + i] += v;
    }
    if (spuntata) {
      ++spuntate;
      if (JvSg->Cella(Pos(C8), r) == int8) scaricati = true;
      if (JvSg->Cella(Pos(C8), r).trimmed().isEmpty()) nonScaricati = true;
    }
  }
  if (errati) ErroreTradotto(QStringLiteral("Dati numerici errati"));
  QLabel* etichette[6] = {Label6, Label7, Label8, Label9, Label10, Label11};
  for (std::size_t i = 0; i < 6; ++i) etichette[i]->setText(ImportoStd(tot[i]));
  Label12->setText(QString::number(spuntate));
  BitBtn3->setText(richiesta_.parola + QStringLiteral(" N. ") + QString::number(spuntate));
  BitBtn3->setToolTip(QStringLiteral("Consente di ") + richiesta_.verbo +
                      QStringLiteral(" i documenti selezionati"));
  BitBtn3->setEnabled(spuntate > 0);
  const int tipoTrasf = richiesta_.tipoTrasf;
  // For these two kinds a selection that mixes documents with and without the C8 state brings a
  // warning. It changes nothing: the ticks stay and the button remains usable.
  if ((tipoTrasf == 5 || tipoTrasf == 12) && scaricati && nonScaricati) {
    const QString x =
        tipoTrasf == 5 ? QStringLiteral("scaricati") : QStringLiteral("contabilizzati");
    AvvisaTradotto(QStringLiteral("Attenzione, vi sono Ddt ") + x + QStringLiteral(" e Ddt non ") +
                   x + QStringLiteral("."));
  }
}

// Carries the ticks back to origini_ and closes the window as accepted. Documents are matched by
// number, series and year, because sorting may have moved the rows.
void TFormTrasfR::BitBtn3Click() {
  chiusura_ = true;
  // The flags that chose the rows are dropped first, so that only ticked documents end up
  // selected.
  for (DocOrigine& o : origini_) o.Selezionato = false;
  QStringList mancanti;
  for (int r = 1; r < JvSg->rowCount(); ++r) {
    if (JvSg->Cella(Pos(Selez), r).isEmpty()) continue;
    const int numero = NumeroDoc(JvSg->Cella(Pos(Doc), r));
    const int serie = IndiceBollettarioDaLettera(JvSg->Cella(Pos(Boll), r));
    const int anno = JvSg->Cella(Pos(Anno), r).toInt();
    bool trovato = false;
    for (DocOrigine& o : origini_)
      if (o.Numero == numero && o.Bollettario == serie && o.Anno == anno) {
        o.Selezionato = true;
        trovato = true;
      }
    if (!trovato)
      mancanti << QString::number(numero) + QLatin1Char('/') + QString::number(anno) +
                      QLatin1Char('/') + JvSg->Cella(Pos(Boll), r) + QStringLiteral("  ");
  }
  // Documents without a match are reported together, and the window still closes with those that
  // were found.
  if (!mancanti.isEmpty())
    ErroreTradotto(QStringLiteral("Documenti non trovati [") + mancanti.join(QString()) +
                   QLatin1Char(']'));
  accept();
}

void TFormTrasfR::BitBtn6Click() {
  const int riga = JvSg->currentRow();
  if (riga < 1) return;
  const int numero = NumeroDoc(JvSg->Cella(Pos(Doc), riga));
  const QString testoAnno = JvSg->Cella(Pos(Anno), riga);
  bool ok = false;
  const int anno = testoAnno.trimmed().toInt(&ok);
  // Without a valid year the document cannot be addressed, so nothing is opened.
  if (!ok) {
    ErroreTradotto(QStringLiteral("Valore numerico errato (") + testoAnno + QLatin1Char(')'));
    return;
  }
  if (numero <= 0) return;
  const int serie = IndiceBollettarioDaLettera(JvSg->Cella(Pos(Boll), riga));
  ServiziTrasferimenti().GestioneDocumento(tipo_, anno, serie, numero, 3);
  // The row as the document now stands, its series and year kept.
  const QString boll = JvSg->Cella(Pos(Boll), riga);
  // The user may have changed the document in the window just closed. If it can no longer be read,
  // the row keeps its former text.
  if (const std::optional<Documento> d = LeggiDocumento(tipo_, anno, serie, numero))
    ScriviRiga(riga, *d);
  // Series and year belong to the key by which BitBtn3Click finds the entry in origini_, so they
  // return to their values from before the refresh.
  JvSg->ImpostaCella(Pos(Boll), riga, boll);
  JvSg->ImpostaCella(Pos(Anno), riga, testoAnno);
  MostraDettaglio(riga);
  // The amounts and states in the row may differ now, so the sums follow.
  Ricalcola();
}

// Sorts the used rows by the current column. The displayed position is turned back into the
// logical column to choose between numeric, date and plain comparison; additional fields get the
// plain one.
void TFormTrasfR::Button_OrdinaClick() {
  const int ultima = UltimaRigaUsata();
  if (ultima < 2) return;
  const int colonna = std::max(JvSg->currentColumn(), 0);
  int c = -1;
  for (int k = 0; k < colonne_; ++k)
    if (Pos(k) == colonna) c = k;
  const bool numero = c == Doc || c == Num || c == Imponibile || c == Imposta || c == Totale;
  OrdinaGrigliaJv(*JvSg, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 0, 1,
                  ultima, 1, numero ? 1 : 0, c == DataDoc ? 1 : 0, false);
  // The current cell can stay where it is while another document moves under it, so the detail is
  // refreshed explicitly.
  JvSgClick();
}

// Swaps rows from both ends towards the middle: with 5 documents 1 and 5, then 2 and 4, while 3
// stays. Blank rows at the bottom take no part, and with fewer than two documents nothing moves.
void TFormTrasfR::Button_OrInvClick() {
  const int ultima = UltimaRigaUsata();
  for (int a = 1, b = ultima; a < b; ++a, --b) ScambiaRigheGrigliaJv(*JvSg, a, b);
  JvSgClick();
}

void TFormTrasfR::Button_ClSuClick() {
  SpostaRigaGriglia(*StringGrid_ClOrd, false);
  AggiornaOrdineCliccato();
}

void TFormTrasfR::Button_ClGiuClick() {
  SpostaRigaGriglia(*StringGrid_ClOrd, true);
  AggiornaOrdineCliccato();
}

// Resets only the list: the main grid follows with Button_AggClick and the file with
// Button_Sav1Click. An empty text makes OrdineColonneTrasf return the default order.
void TFormTrasfR::Button_ClDefClick() {
  layout_.ordine.clear();
  RiempiOrdine();
}

// Rebuilds the main grid with the order now in the list; rows reading 2, 1, 3 give "2|1|3|". The
// order takes effect only if CheckBox_ClPers is on. Documents are read again and return in the
// order of origini_, so an earlier sort is not kept.
void TFormTrasfR::Button_AggClick() {
  QString ordine;
  for (int r = 1; r < StringGrid_ClOrd->rowCount(); ++r)
    ordine += StringGrid_ClOrd->Cella(0, r).trimmed() + QLatin1Char('|');
  layout_.ordine = ordine;
  // The ticks stay with their documents.
  std::set<std::tuple<int, QString, QString>> spuntati;
  for (int r = 1; r < JvSg->rowCount(); ++r)
    if (!JvSg->Cella(Pos(Selez), r).isEmpty())
      spuntati.insert({NumeroDoc(JvSg->Cella(Pos(Doc), r)), JvSg->Cella(Pos(Boll), r),
                       JvSg->Cella(Pos(Anno), r)});
  CostruisciColonne();
  // RiempiRighe leaves column 0 alone, so the old ticks are removed here; otherwise they would
  // stay on row numbers that may now hold other documents.
  for (int r = 1; r < JvSg->rowCount(); ++r) JvSg->ImpostaCella(0, r, QString());
  RiempiRighe();
  for (int r = 1; r < JvSg->rowCount(); ++r)
    if (spuntati.count({NumeroDoc(JvSg->Cella(Pos(Doc), r)), JvSg->Cella(Pos(Boll), r),
                        JvSg->Cella(Pos(Anno), r)}))
      JvSg->ImpostaCella(Pos(Selez), r, QStringLiteral("###"));
  // Comes after the ticks are back, since the sums and the count depend on them.
  Ricalcola();
  AdattaTutteColonne(*JvSg);
  JvSgClick();
}

// Saves both check boxes and the listed order for this type, series and transfer kind. The main
// grid is not redrawn.
void TFormTrasfR::Button_Sav1Click() {
  layout_.ordinePersonale = CheckBox_ClPers->isChecked();
  layout_.stampaTotali = CheckBox1->isChecked();
  QString ordine;
  for (int r = 1; r < StringGrid_ClOrd->rowCount(); ++r)
    ordine += StringGrid_ClOrd->Cella(0, r).trimmed() + QLatin1Char('|');
  layout_.ordine = ordine;
  SalvaLayoutSelezioneTrasf(fileLayout_, layout_);
}

// Prints the list as it stands, with its present column order and row order. If totals are wanted
// they are prepared as print notes first, and failing to save those notes cancels the print.
void TFormTrasfR::BitBtn2Click() {
  CopiaGrigliaAnteprima(TabellaDaGriglia(*JvSg));
  if (CheckBox1->isChecked()) {
    CalcolaCaratteriRiga();
    // Each field takes a fifth of the print line, 16 characters on a line of 80. The lower limit
    // of 5 keeps the width at 1 or more. Longer texts are not cut, as the justifying functions
    // only pad.
    const int larghezza =
        static_cast<int>(std::lround(std::max(StatoTesto.caratteriRiga, 5) / 5.0));
    const auto sinistra = [larghezza](const QString& t) { return t.leftJustified(larghezza); };
    const auto destra = [larghezza](const QString& t) { return t.rightJustified(larghezza); };
    SvuotaNoteStampa();
    AggiungiNoteStampa(QString());
    AggiungiNoteStampa(QStringLiteral("Totali: "));
    AggiungiNoteStampa(sinistra(QString()) + destra(QStringLiteral("Imponibile")) +
                       destra(QStringLiteral("Imposta")) + destra(QStringLiteral("Totale")));
    // Builds one line from a caption and its three amounts, and leaves it out when all three
    // labels are empty.
    const auto riga = [&](const QLabel* etichetta, const std::array<QLabel*, 3>& importi) {
      QString testo = sinistra(etichetta->text());
      bool pieno = false;
      for (const QLabel* l : importi) {
        testo += destra(l->text().trimmed());
        pieno = pieno || !l->text().trimmed().isEmpty();
      }
      if (pieno) AggiungiNoteStampa(testo);
    };
    riga(Label1, {Label6, Label7, Label8});
    riga(Label2, {Label9, Label10, Label11});
    if (!SalvaNoteStGraf(50)) return;
  }
  // These sets are indexed by displayed position, because the printed table is taken from the grid
  // as shown; hence the conversion through Pos.
  InsiemeColonne centrate;
  InsiemeColonne destre;
  for (int c = 0; c < colonne_; ++c) {
    if (ColonnaCentrata(c)) centrate.set(static_cast<std::size_t>(Pos(c)));
    if (ColonnaDestra(c)) destre.set(static_cast<std::size_t>(Pos(c)));
  }
  QString titolo;
  PrefissoDataStampa(titolo);
  StampaGrigliaTesto(TabellaDaGriglia(*JvSg), NumeroStampaSelezione, 0, colonne_ - 1, 0,
                     UltimaRigaUsata(), 0, InsiemeColonne(), destre, centrate, true,
                     QString(colonne_, u'S'), titolo + windowTitle(), false,
                     CheckBox1->isChecked());
}

// Entry point: the answer comes back only in the Selezionato flags of origini. Both archives must
// be present; if both are absent, the message names the articles.
void SelezionaDocumentiDaTrasferire(std::vector<DocOrigine>& origini,
                                    const RichiestaSelezioneTrasf& richiesta) {
  if (ArchivioArticoli == nullptr || ArchivioClienti == nullptr) {
    ErroreTradotto(
        QStringLiteral("Archivio ") +
        (ArchivioArticoli == nullptr ? QStringLiteral("Articoli") : QStringLiteral("Clienti")) +
        QStringLiteral(" non trovato"));
    return;
  }
  TFormTrasfR finestra(origini, richiesta);
  // Closing without confirming clears every flag, so the caller finds nothing selected and not the
  // initial candidates.
  if (platform::MostraModale(finestra) != QDialog::Accepted)
    for (DocOrigine& o : origini) o.Selezionato = false;
}

}  // namespace qo
