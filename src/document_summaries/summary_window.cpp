/*
 * Takes a document summary from the choice of documents to the closing of its window.
 * ApriRiepilogo checks access, asks for a selection in a loop and passes it to a special summary
 * or to MostraRiepilogo, which builds, loads and shows a TFormRiepil. The window keeps the loaded
 * rows in righe_ and the order of those shown in mostrate_, and the grid reads its texts through
 * both. CaricaERiepiloga replaces both; MostraRighe, MostraTotali and RigaAttivaCambiata then
 * bring grid, totals, lower pages and commands into line. Edits change the stored header first,
 * then reach the rows by copy or reload.
 */
#include "document_summaries/summary_window.h"

#include "document_output/document_output.h"
#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_by_category.h"
#include "document_summaries/summary_checks.h"
#include "document_summaries/summary_collections_window.h"
#include "document_summaries/summary_detail_rows.h"
#include "document_summaries/summary_exports.h"
#include "document_summaries/summary_marks.h"
#include "document_summaries/summary_notes_page.h"
#include "document_summaries/summary_options.h"
#include "document_summaries/summary_options_window.h"
#include "document_summaries/summary_register_page.h"
#include "document_summaries/summary_window_columns.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/files/document_files.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/mailbox/pec_reader_window.h"
#include "einvoice/viewer/document_viewer.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/colours.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/menu_accelerators.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_files.h"
#include "registry/tables/table_services.h"
#include "registry/tables/table_window.h"
#include "registry/windows/grid_sort_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <set>
#include <tuple>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutColonna;
using platform::LayoutRiga;

namespace {

// The amount labels of the "Totali" page by row and column: the marked, on-account, unmarked
// and sum rows under "Imponibile + non", "Imposta" and "Totale", then the withholding column
// (4) and the contribution column (5).
struct EtichettaTotali {
  // This object name ties three places together: the constructor creates the label under it,
  // MostraTotali finds the label by it, and TestoEtichetta looks up the text by it. A name changed
  // in one place alone leaves its label blank.
  const char* nome;
  // Cells of the page's QGridLayout, counted from 0. Row 0 holds the captions, column 0 the row
  // titles and row 4 the separating rule, so none of the entries below uses them.
  int riga, colonna;
};
// One table serves both creation and refresh, so the two cannot drift apart. A new entry also
// needs its line in TestoEtichetta, otherwise the label is created but shows an empty text.
constexpr EtichettaTotali kEtichetteTotali[] = {
    {"Label6", 1, 1},   {"Label7", 1, 2},    {"Label8", 1, 3},   {"Label_r2", 1, 4},
    {"Label_c2", 1, 5}, {"Label20", 2, 3},   {"Label9", 3, 1},   {"Label10", 3, 2},
    {"Label11", 3, 3},  {"Label_r3", 3, 4},  {"Label_c3", 3, 5}, {"Label12", 5, 1},
    {"Label13", 5, 2},  {"Label14", 5, 3},   {"Label_r4", 5, 4}, {"Label_c4", 5, 5},
    {"Label_es", 6, 3}, {"Label_c4n", 6, 5},
};

// The text of each amount label of the page.
QString TestoEtichetta(const TestiTotaliRiepilogo& e, const QLatin1String nome) {
  // The pointers refer to members of the caller's texts and live for this call alone; the result
  // is returned as a copy, so nothing keeps pointing into the argument.
  const std::pair<const char*, const QString*> tabella[] = {
      {"Label6", &e.Label6},     {"Label7", &e.Label7},     {"Label8", &e.Label8},
      {"Label20", &e.Label20},   {"Label9", &e.Label9},     {"Label10", &e.Label10},
      {"Label11", &e.Label11},   {"Label12", &e.Label12},   {"Label13", &e.Label13},
      {"Label14", &e.Label14},   {"Label_r2", &e.Label_r2}, {"Label_r3", &e.Label_r3},
      {"Label_r4", &e.Label_r4}, {"Label_c2", &e.Label_c2}, {"Label_c3", &e.Label_c3},
      {"Label_c4", &e.Label_c4}, {"Label_es", &e.Label_es}, {"Label_c4n", &e.Label_c4n}};
  for (const auto& [n, testo] : tabella)
    if (nome == QLatin1String(n)) return *testo;
  // A name without a match gives a null string, which shows as a blank label and raises no error.
  return QString();
}

// How a column is compared when the rows are sorted by it.
enum class ConfrontoColonna { Testo, Numero, Data };

// The widths of a grid's columns fitted to their title and to the texts of the first rows
// (a long list is measured on its first rows only, so fitting stays quick).
void AdattaColonne(platform::Griglia& g, int ultimaRiga) {
  // This test is the difference from AdattaGrigliaOra, which fits a grid whether or not its widths
  // are marked as saved. Calls that follow a load come through here, so a reload does not undo
  // widths the user has stored.
  if (MarcaColonne(g) == 1) return;  // the person's saved widths stay
  AdattaLarghezzeGriglia(g, ultimaRiga, true);
}

// The kind a column is sorted as: amounts, weights, percentages and counts as numbers, the two
// dates as dates, the rest as text. The running total and the amounts of each VAT rate are
// amounts too, so they sort as numbers.
ConfrontoColonna ConfrontoDi(ColonnaRiep c) {
  // The document number is not among the cases, so it falls to the default and is compared as
  // text. A column added to the summary is text too until it is listed here, and that also decides
  // its alignment, since AllineamentoDi asks this function for the columns it does not name.
  switch (c) {
    case ColonnaRiep::Data:
    case ColonnaRiep::DataRif:
      return ConfrontoColonna::Data;
    case ColonnaRiep::Progr:
    case ColonnaRiep::Imponibile:
    case ColonnaRiep::Imposta:
    case ColonnaRiep::Totale:
    case ColonnaRiep::Incassato:
    case ColonnaRiep::Residuo:
    case ColonnaRiep::Progressivo:
    case ColonnaRiep::RitAcc:
    case ColonnaRiep::Contributi:
    case ColonnaRiep::Peso:
    case ColonnaRiep::PercEsConai:
    case ColonnaRiep::PesoEsConai:
    case ColonnaRiep::PesoAssConai:
    case ColonnaRiep::TotConai:
    case ColonnaRiep::ConaiEsente:
    case ColonnaRiep::Conai:
    case ColonnaRiep::TotMerce:
    case ColonnaRiep::PercProvv:
    case ColonnaRiep::Provvigione:
    case ColonnaRiep::Colli:
    case ColonnaRiep::Imp1:
    case ColonnaRiep::Imp2:
    case ColonnaRiep::Imp3:
    case ColonnaRiep::Imp4:
    case ColonnaRiep::Tax1:
    case ColonnaRiep::Tax2:
    case ColonnaRiep::Tax3:
    case ColonnaRiep::Tax4:
      return ConfrontoColonna::Numero;
    default:
      return ConfrontoColonna::Testo;
  }
}

// Where a data cell's text stands: the dates, marks, codes and percentages centred; the
// document number and the columns sorted as numbers on the right; the rest on the left.
Qt::Alignment AllineamentoDi(ColonnaRiep c) {
  switch (c) {
    // Needs its own case because ConfrontoDi classes the number as text, and the default below
    // would put it on the left.
    case ColonnaRiep::Numero:
      return Qt::AlignRight;
    case ColonnaRiep::Data:
    case ColonnaRiep::Uscita:
    case ColonnaRiep::Segno1:
    case ColonnaRiep::Segno2:
    case ColonnaRiep::DataConsSdi:
    case ColonnaRiep::FE:
    case ColonnaRiep::FileSdi:
    case ColonnaRiep::Fasi:
    case ColonnaRiep::TipoDoc:
    case ColonnaRiep::DataRif:
    case ColonnaRiep::PercEsConai:
    case ColonnaRiep::InsUtente:
    case ColonnaRiep::ModUtente:
    case ColonnaRiep::Bollettario:
    case ColonnaRiep::NumeroAnno:
    case ColonnaRiep::Iva:
    case ColonnaRiep::Cap:
    case ColonnaRiep::Iva1:
    case ColonnaRiep::Iva2:
    case ColonnaRiep::Iva3:
    case ColonnaRiep::Iva4:
    case ColonnaRiep::Provincia:
    case ColonnaRiep::Zona:
    // A named case wins over the numeric rule of the default. PercProvv is a number for
    // ConfrontoDi and yet is centred here, while Provvigione, not named here, reaches the default
    // and stands on the right.
    case ColonnaRiep::PercProvv:
      return Qt::AlignHCenter;
    default:
      return ConfrontoDi(c) == ConfrontoColonna::Numero ? Qt::AlignRight : Qt::AlignLeft;
  }
}

// The automatic refresh stopped for the time of a row action and put back as it was after it
// (a refresh in the middle would reload the rows the action is working on).
class SospensioneAutoRiv {
 public:
  // The running state is read in the initialiser list, before the body stops the timer. Read after
  // stop() it would be false in every case and the destructor would leave the refresh off.
  explicit SospensioneAutoRiv(QTimer* timer) : timer_(timer), attivo_(timer->isActive()) {
    timer_->stop();
  }
  ~SospensioneAutoRiv() {
    // A timer that was not running stays stopped, so two nested suspensions work: the inner one
    // finds the timer stopped and leaves it so, and the outer one starts it again. Starting begins
    // a full new interval.
    if (attivo_) timer_->start();
  }
  // A copy would restart the timer when the first of the two objects goes, in the middle of the
  // action the other still covers.
  SospensioneAutoRiv(const SospensioneAutoRiv&) = delete;
  SospensioneAutoRiv& operator=(const SospensioneAutoRiv&) = delete;

 private:
  // Not owned: the timer belongs to the window and has to outlive this object, which holds as long
  // as the object stays a local of one of the window's methods.
  QTimer* timer_;
  bool attivo_;
};

}  // namespace

// Builds the window and its connections but loads no rows: the caller has to run CaricaERiepiloga
// before showing it. The order inside matters, because columns decide the settings file, the
// settings decide the column order, and the pages, menus and buttons must exist before the first
// refresh of the commands near the end.
TFormRiepil::TFormRiepil(int tipo, int modo, const SceltaRiepilogo& scelta, QWidget* genitore)
    : QDialog(genitore),
      tipo_(tipo),
      modo_(modo),
      scelta_(scelta),
      anno_(scelta.AnnoDa),
      serie_(BollettarioCorrente(tipo)) {
  setObjectName(QStringLiteral("FormRiepil"));
  // The last argument is true for one series or for none, so the title can differ when the summary
  // spans several.
  setWindowTitle(PrefissoFinestre + TitoloRiepilogo(modo, tipo, scelta.Bollettari.size() < 2));
  // The columns, phases and field names follow the parameters of the summary's type.
  CaricaParametriTipoRiepilogo(tipo, serie_);
  // Comes before the settings file, whose name depends on which column groups are present
  // (Ritenute, Conai, ConaiDettaglio). Computed later, the name would be built from empty columns
  // and another summary's settings would be read.
  colonne_ = ImpostaColonneRiepilogo(tipo, modo, OpzioniRiep.RiepIvaOk);
  // The first series letter chosen enters the file name, with A standing in when none was chosen.
  // A summary over series B and C therefore uses the settings of B.
  fileImpostazioni_ = NomeFileImpostazioniRiepilogo(
      tipo, scelta.Bollettari.isEmpty() ? QChar(u'A') : scelta.Bollettari[0], modo,
      colonne_.Ritenute, OpzioniRiep.RiepIvaOk, colonne_.Conai, colonne_.ConaiDettaglio);
  // The VAT register and the electronic-document summary read no settings, so impostazioni_ keeps
  // its initial values there; for the same reason the parameters page is not offered to them
  // further down.
  if (modo != RiepilogoRegistroIva && modo != RiepilogoElettronici) {
    LeggiImpostazioniRiepilogo(fileImpostazioni_, impostazioni_);
    if (impostazioni_.OrdinePersonalizzato)
      ApplicaOrdineColonne(colonne_, impostazioni_.OrdineColonne);
  }

  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  // The pages are created without a parent and get one when they are added to a tab control. A
  // page that is not added must be given a parent explicitly, as happens below for the parameters
  // and column pages, or nobody would free it.
  auto* documenti = new QWidget;
  documenti->setObjectName(QStringLiteral("TabSheet1"));
  // Starts with 101 rows, the header and one hundred more, which is also the least MostraRighe
  // sets. An empty summary thus looks like a grid and not like a lone header.
  JvSg1v = platform::CreaGriglia(documenti, "JvSg1v", colonne_.Conta(), 101, 1);
  JvSg1v->ImpostaSelezioneRiga(true);
  Label26a = CreaControllo<QLabel>(documenti, "Label26a", QStringLiteral("Totali: "));
  Label_Fasi = CreaControllo<QLabel>(documenti, "Label_Fasi");
  PageControl2 = CreaControllo<QTabWidget>(documenti, "PageControl2");
  auto* dettaglio = new QWidget;
  dettaglio->setObjectName(QStringLiteral("TabSheet3_Dett"));
  JvSg2 = platform::CreaGriglia(dettaglio, "JvSg2", 6, 2, 1);
  JvSg2->ImpostaSelezioneRiga(true);
  const QStringList titoliDettaglio = {QStringLiteral("N."),          QStringLiteral("Codice"),
                                       QStringLiteral("Descrizione"), QStringLiteral("Q.ta"),
                                       QStringLiteral("Prezzo"),      QStringLiteral("IVA")};
  for (int c = 0; c < titoliDettaglio.size(); ++c) JvSg2->ImpostaCella(c, 0, titoliDettaglio[c]);
  platform::LayoutFinestra(dettaglio, {JvSg2});
  PageControl2->addTab(dettaglio, QStringLiteral("Dettaglio"));
  // The note page is added after the collection pages and "Visualizzare", in page order.
  PaginaNote = new PaginaNoteRiep(*this, tipo);
  QWidget* note = PaginaNote->TabSheet_NoteDoc;
  RichEdit_Note2 = PaginaNote->RichEdit_Note2;
  PageControl1->addTab(documenti, QStringLiteral("Documenti"));

  auto* pagTotali = new QWidget;
  pagTotali->setObjectName(QStringLiteral("TabSheet2_Tot"));
  auto* griglia = new QGridLayout(pagTotali);
  const bool vendita = DocDiVendita(tipo);
  // The captions and the columns shown follow the summary's columns.
  const TestiTotaliRiepilogo testi = CalcolaTestiTotali(colonne_, TotaliRiepilogo());
  Label1 = CreaControllo<QLabel>(pagTotali, "Label1", testi.Label1);
  Label2 = CreaControllo<QLabel>(pagTotali, "Label2", testi.Label2);
  griglia->addWidget(CreaControllo<QLabel>(pagTotali, "Label3", testi.Label3), 0, 1);
  griglia->addWidget(CreaControllo<QLabel>(pagTotali, "Label4", testi.Label4), 0, 2);
  griglia->addWidget(CreaControllo<QLabel>(pagTotali, "Label5", testi.Label5), 0, 3);
  auto* Label_r1 = CreaControllo<QLabel>(pagTotali, "Label_r1", testi.Label_r1);
  auto* Label_c1 = CreaControllo<QLabel>(pagTotali, "Label_c1", testi.Label_c1);
  griglia->addWidget(Label_r1, 0, 4);
  griglia->addWidget(Label_c1, 0, 5);
  griglia->addWidget(Label1, 1, 0);
  auto* Label15 = CreaControllo<QLabel>(pagTotali, "Label15", testi.Label15);
  griglia->addWidget(Label15, 2, 0);
  griglia->addWidget(Label2, 3, 0);
  griglia->addWidget(CreaControllo<QLabel>(pagTotali, "Label16", testi.Label16), 5, 0);
  // The amount labels are not kept in members. They are created under the names of the table and
  // found again by name, so the table has to be complete before the lookups that follow.
  for (const EtichettaTotali& e : kEtichetteTotali) {
    auto* l = CreaControllo<QLabel>(pagTotali, e.nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    griglia->addWidget(l, e.riga, e.colonna);
  }
  for (QLabel* l : {Label_r1, Label_c1}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pagTotali->findChild<QLabel*>(QStringLiteral("Label_es"))
      ->setToolTip(QString::fromUtf8(SuggerimentoAltriTotali));
  // The lookups in this part use the result without a null check, which holds because the names
  // asked for are in kEtichetteTotali and the loop above has just created them.
  pagTotali->findChild<QLabel*>(QStringLiteral("Label_c4n"))->setToolTip(testi.SuggerimentoNetto);
  // The rule above the sum row reaches the last amount column shown.
  auto* Bevel1 = CreaControllo<QFrame>(pagTotali, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  // The span counts columns from 0: six reach column 5, the contributions, and four stop at column
  // 3, the total.
  griglia->addWidget(Bevel1, 4, 0, 1, testi.ContributiVisibili ? 6 : 4);
  // Payments on account only with the collection columns; the withholding column with the
  // withholding columns; the contribution column with them or with the CONAI columns.
  Label15->setVisible(testi.Label20Visibile);
  pagTotali->findChild<QLabel*>(QStringLiteral("Label20"))->setVisible(testi.Label20Visibile);
  for (const char* nome : {"Label_r1", "Label_r2", "Label_r3", "Label_r4"})
    pagTotali->findChild<QLabel*>(QLatin1String(nome))->setVisible(testi.RitenuteVisibili);
  for (const char* nome : {"Label_c1", "Label_c2", "Label_c3", "Label_c4", "Label_c4n"})
    pagTotali->findChild<QLabel*>(QLatin1String(nome))->setVisible(testi.ContributiVisibili);
  // The weight and, with the CONAI detail, the packaging levy's totals.
  griglia->addWidget(CreaControllo<QLabel>(pagTotali, "Label_TotPeso"), 7, 0, 1, 6);
  griglia->addWidget(CreaControllo<QLabel>(pagTotali, "Label_TotQtaConai"), 8, 0, 1, 6);
  // The thirteen columns are a starting size. MostraTotali sets the count again to one caption
  // column plus one per period, so the captions placed in column 0 here have to survive that
  // resize.
  JvSg3 = platform::CreaGriglia(pagTotali, "JvSg3", 13, 4, 1);
  JvSg3->ImpostaCella(0, 1, QStringLiteral("Imponibile + non"));
  JvSg3->ImpostaCella(0, 2, QStringLiteral("Imposta"));
  JvSg3->ImpostaCella(0, 3, QStringLiteral("Tot. Doc."));
  JvSg3->setMinimumHeight(130);
  RadioGroup1 = new platform::GruppoRadio(
      pagTotali, "RadioGroup1", QStringLiteral("divisi per ..."),
      {QStringLiteral("mese"), QStringLiteral("trimestre"), QStringLiteral("semestre")});
  RadioGroup2 = new platform::GruppoRadio(
      pagTotali, "RadioGroup2", QStringLiteral("valori"),
      {QStringLiteral("parziali"), QStringLiteral("medi "), QStringLiteral("cumulativi")});
  // The limits 0 and 2 are the first and last of the three items in each group, so a settings
  // value outside them still selects an existing item.
  RadioGroup1->ImpostaItemIndex(LimitaValore(impostazioni_.AnalisiDivisi, 0, 2));
  RadioGroup2->ImpostaItemIndex(LimitaValore(impostazioni_.AnalisiValori, 0, 2));
  griglia->addWidget(JvSg3, 9, 0, 1, 7);
  griglia->addWidget(RadioGroup1, 10, 0, 1, 2);
  griglia->addWidget(RadioGroup2, 10, 2, 1, 2);
  auto* Button_StAnl =
      CreaControllo<QPushButton>(pagTotali, "Button_StAnl", QStringLiteral("Stampa Analisi"));
  griglia->addWidget(Button_StAnl, 10, 4, Qt::AlignBottom);
  connect(Button_StAnl, &QPushButton::clicked, this, &TFormRiepil::StampaAnalisi);
  griglia->setRowStretch(11, 1);
  griglia->setColumnStretch(6, 1);
  // A change of period or value kind runs the whole of MostraTotali. The rows are the same, so the
  // totals come out equal and the part that changes is the analysis grid.
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, [this] { MostraTotali(); });
  connect(RadioGroup2, &platform::GruppoRadio::Cliccato, this, [this] { MostraTotali(); });
  PageControl1->addTab(pagTotali, QStringLiteral("Totali"));

  auto* parametri = new QWidget;
  parametri->setObjectName(QStringLiteral("TabSheet4_Par"));
  CheckBox_ClPers =
      CreaControllo<QCheckBox>(parametri, "CheckBox_ClPers",
                               QString::fromUtf8("Utilizza l’ordine personalizzato delle colonne"));
  CheckBox_elN = CreaControllo<QCheckBox>(parametri, "CheckBox_elN",
                                          QStringLiteral("Nascondi la prima colonna"));
  CheckBox_EvPec = CreaControllo<QCheckBox>(
      parametri, "CheckBox_EvPec", QStringLiteral("Evidenzia le FE i non inviati tramite pec"));
  auto* Button_Sav1 = CreaControllo<QPushButton>(parametri, "Button_Sav1", QStringLiteral("Salva"));
  // Kept from the last run: the person's choice is remembered as soon as it is made.
  CheckBox_OrInv = CreaControllo<QCheckBox>(parametri, "CheckBox_OrInv",
                                            QStringLiteral("Ordine inverso dei documenti"));
  // Ticked before the signal is connected, so restoring the stored choice does not write it back.
  // A later tick does not turn the list round by itself: CaricaERiepiloga reads the box at the
  // next load.
  CheckBox_OrInv->setChecked(RiepilogoOrdineInversoOk);
  connect(CheckBox_OrInv, &QCheckBox::toggled, this,
          [](bool spuntata) { RiepilogoOrdineInversoOk = spuntata; });
  CheckBox_ClPers->setChecked(impostazioni_.OrdinePersonalizzato);
  // Has to stand between its neighbours. It reads CheckBox_ClPers, already created and ticked
  // above, and it creates CheckBox_col, CheckBox_StTot, RadioGroup_Tot and GroupBox_ClOrd, which
  // the layout right below places.
  CreaControlliOrdineColonne(parametri);
  platform::LayoutFinestra(
      parametri, {LayoutRiga({LayoutColonna({CheckBox_elN, CheckBox_EvPec, CheckBox_OrInv,
                                             CheckBox_col, CheckBox_StTot, RadioGroup_Tot,
                                             LayoutRiga({Button_Sav1, Elastico{}}),
                                             LayoutRiga({CreaButtonImpDz(parametri), Elastico{}}),
                                             Elastico{}}),
                              GroupBox_ClOrd})});
  CheckBox_elN->setChecked(impostazioni_.NascondiPrimaColonna);
  CheckBox_EvPec->setChecked(impostazioni_.EvidenziaPec);
  // Only when e-invoices go out by certified mail ("all'Invio tramite pec").
  CheckBox_EvPec->setVisible(tipo == 1 && modo == RiepilogoDocumenti && FeInvioPecOk);
  if (modo != RiepilogoRegistroIva && modo != RiepilogoElettronici) {
    PageControl1->addTab(parametri, QStringLiteral("Parametri / Calcola"));
  } else {
    // Not offered, but its controls are read: the window owns and frees the page.
    parametri->setParent(this);
    parametri->hide();
  }
  connect(Button_Sav1, &QPushButton::clicked, this, &TFormRiepil::Button_Sav1Click);
  // Repainting is enough: the highlight is worked out in ColoraCella when a cell is drawn, and no
  // row or text changes.
  connect(CheckBox_EvPec, &QCheckBox::toggled, this, [this] { JvSg1v->viewport()->update(); });
  connect(CheckBox_elN, &QCheckBox::toggled, this, [this] { MostraColonneVisibili(); });

  auto* visualizzare = new QWidget;
  visualizzare->setObjectName(QStringLiteral("TabSheet_Vis"));
  CheckListBox_Vis = CreaControllo<QListWidget>(visualizzare, "CheckListBox_Vis");
  CheckListBox_Vis->setFlow(QListView::TopToBottom);
  CheckListBox_Vis->setWrapping(true);
  CheckListBox_Vis->setResizeMode(QListView::Adjust);
  // The ticks form one text read by position, and the items are added in the order of the columns,
  // so item number and column number are the same. Code that reorders one has to keep the other in
  // step, or ticks would apply to other columns.
  const QString spunte =
      LoadColAttive(NomeFileColonneDefault(NomeImpostazioni()));
  // Filling the list emits no visible effect, because itemChanged is connected further down. With
  // the connection made first, MostraColonneVisibili would run while the list is half full and
  // read a text too short for the columns.
  for (int c = 0; c < colonne_.Conta(); ++c) {
    auto* v = new QListWidgetItem(colonne_.Intestazioni[c], CheckListBox_Vis);
    v->setFlags(v->flags() | Qt::ItemIsUserCheckable);
    v->setCheckState(ColonnaVisibile(spunte, c) ? Qt::Checked : Qt::Unchecked);
  }
  auto* Button_RiVisUt =
      CreaControllo<QPushButton>(visualizzare, "Button_RiVisUt", QStringLiteral("Visualizza"));
  // Needed besides the automatic update on each tick, because Button_AttUtClick changes the ticks
  // with signals blocked and leaves the grid for this button to refresh.
  connect(Button_RiVisUt, &QPushButton::clicked, this, &TFormRiepil::MostraColonneVisibili);
  auto* Button_DefUt =
      CreaControllo<QPushButton>(visualizzare, "Button_DefUt", QStringLiteral("Default"));
  Button_DefUt->setToolTip(QStringLiteral("Applica le impostazioni di default"));
  auto* Button_SavUt =
      CreaControllo<QPushButton>(visualizzare, "Button_SavUt", QStringLiteral("Default"));
  Button_SavUt->setToolTip(
      QStringLiteral("Memorizza l'attuale sequenza di visualizzazione in quella di default"));
  auto* Button_AttUt =
      CreaControllo<QPushButton>(visualizzare, "Button_AttUt", QStringLiteral("Attiva"));
  Button_AttUt->setToolTip(QStringLiteral("Attiva / Disattiva tutti"));
  auto* Button_SavConf =
      CreaControllo<QPushButton>(visualizzare, "Button_SavConf", QStringLiteral("Salva"));
  Button_SavConf->setToolTip(QStringLiteral("Salva la selezione delle colonne con un nome"));
  auto* Button_LegConf =
      CreaControllo<QPushButton>(visualizzare, "Button_LegConf", QStringLiteral("Leggi"));
  Button_LegConf->setToolTip(QStringLiteral("Legge una selezione delle colonne salvata"));
  // The column list beside the full grid, a splitter between them.
  auto* Splitter_Vis = CreaControllo<QSplitter>(visualizzare, "Splitter_Vis");
  Splitter_Vis->setChildrenCollapsible(false);
  Splitter_Vis->addWidget(CheckListBox_Vis);
  Splitter_Vis->addWidget(CreaGrigliaCompleta(visualizzare));
  Splitter_Vis->setStretchFactor(0, 1);
  Splitter_Vis->setStretchFactor(1, 2);
  platform::LayoutFinestra(
      visualizzare,
      {Splitter_Vis, LayoutRiga({Button_RiVisUt, Button_DefUt, Button_SavUt, Button_AttUt,
                                 Elastico{}, Button_SavConf, Button_LegConf})});
  connect(Button_SavConf, &QPushButton::clicked, this, &TFormRiepil::SalvaColonneConNome);
  connect(Button_LegConf, &QPushButton::clicked, this, &TFormRiepil::LeggiColonneConNome);
  if (modo == RiepilogoDocumenti) CreaPaginaProvvigioni();
  // The lower pages, in order: "Dettaglio", the collection pages, "Visualizzare", "Note".
  PagineIncassi = new PagineIncassiRiep(
      *this, PageControl2, tipo, modo,
      modo == RiepilogoDocumenti && scelta.Bollettari.size() == 1 && scelta.AnnoDa == scelta.AnnoA);
  if (modo != RiepilogoRegistroIva) {
    PageControl2->addTab(visualizzare, QStringLiteral("Visualizzare"));
  } else {
    // Not offered, but its column choice still decides the columns shown.
    visualizzare->setParent(this);
    visualizzare->hide();
  }
  // The note widget exists in any mode, but it becomes a tab just for the documents summary with
  // notes switched on. Later code therefore asks indexOf whether the page was added before
  // bringing it to the front.
  if (GestioneNoteDoc && modo == RiepilogoDocumenti)
    PageControl2->addTab(note, QStringLiteral("Note"));
  // The register has no analysis page, which is why RigaAttivaCambiata tests Label_ColAnal for
  // null before writing the current column's title into it.
  if (modo != RiepilogoRegistroIva) {
    // "Analisi": the texts of the list's current column with how often each appears.
    auto* analisi = new QWidget(PageControl2);
    analisi->setObjectName(QStringLiteral("TabSheet_Anal"));
    Label_ColAnal = CreaControllo<QLabel>(analisi, "Label_ColAnal");
    auto* Button_Anal =
        CreaControllo<QPushButton>(analisi, "Button_Anal", QStringLiteral("Avvia Analisi"));
    JvSg_Anal = platform::CreaGriglia(analisi, "JvSg_Anal", 3, 30, 1);
    JvSg_Anal->ImpostaCella(0, 0, QStringLiteral("N."));
    JvSg_Anal->ImpostaCella(2, 0, QStringLiteral("Ripetizioni"));
    for (const auto& [colonna, larghezza] : {std::pair{0, 50}, std::pair{1, 220}, std::pair{2, 90}})
      JvSg_Anal->ImpostaLarghezzaColonna(colonna, larghezza);
    platform::LayoutFinestra(
        analisi, {LayoutRiga({CreaControllo<QLabel>(analisi, "Label_Anal",
                                                    QStringLiteral("Colonna da analizzare:")),
                              Label_ColAnal, Button_Anal, Elastico{}}),
                  JvSg_Anal});
    connect(Button_Anal, &QPushButton::clicked, this, &TFormRiepil::AnalizzaColonna);
    PageControl2->addTab(analisi, QStringLiteral("Analisi"));
  }
  if (modo == RiepilogoRegistroIva) {
    // The page receives a function and not the rows, since none are loaded while the constructor
    // runs. Each call returns the rows shown at that moment, in their current order.
    auto* registro = new PaginaRegistroRiepilogo(PageControl1, tipo, scelta,
                                                 [this] { return RigheMostrate(); });
    registro->NomeLarghezze = NomeLarghezze(1);
    PageControl1->addTab(registro, QStringLiteral("Registro"));
    // The VAT register shows only its own page: the documents and their totals are what it
    // reads, not what it shows.
    PageControl1->setTabVisible(PageControl1->indexOf(documenti), false);
    PageControl1->setTabVisible(PageControl1->indexOf(pagTotali), false);
    PageControl1->setCurrentWidget(registro);
    // Set here: the page handler that records it is connected later.
    paginaRiepilogo_ = 3;
  }
  // Connected after the list has been filled. From here on a single tick updates the grid at once,
  // and code that changes many ticks has to block the list's signals first.
  connect(CheckListBox_Vis, &QListWidget::itemChanged, this, [this] { MostraColonneVisibili(); });
  connect(Button_DefUt, &QPushButton::clicked, this, &TFormRiepil::Button_DefUtClick);
  connect(Button_SavUt, &QPushButton::clicked, this, &TFormRiepil::Button_SavUtClick);
  connect(Button_AttUt, &QPushButton::clicked, this, &TFormRiepil::Button_AttUtClick);

  Button_Ord = CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina"));
  Button_Inv = CreaControllo<QPushButton>(this, "Button_OrInv", QStringLiteral("Inverti"));
  Button_Rivis = CreaControllo<QPushButton>(this, "Button_Rivis", QStringLiteral("Rivisualizza"));
  Button_VisDoc =
      CreaControllo<QPushButton>(this, "Button_VisDoc", QStringLiteral("Visualizza doc"));
  Button_Nasc = CreaControllo<QPushButton>(this, "Button_Nasc", QStringLiteral("Nascondi riga"));
  Button_Cart = CreaControllo<QPushButton>(this, "Button_Cart", QStringLiteral("Cartella"));
  Button_Cart->setToolTip(QStringLiteral("Apre la cartella associata al documento"));
  // The fixed reference date the program works on, when it does not use the computer's.
  Label_Oggi1 = CreaControllo<QLabel>(this, "Label_Oggi1");
  Label_Oggi1->setToolTip(
      QStringLiteral("Data impostata nel programma utilizzata come data di default"));
  Label_Oggi1->hide();
  // What a double click on a row does.
  Label_2clic = CreaControllo<QLabel>(this, "Label_2clic",
                                      QStringLiteral("Con il doppio clic del mouse effettuare:"));
  RadioButton_2cVis = CreaControllo<QRadioButton>(this, "RadioButton_2cVis", QStringLiteral("visualizza"));
  RadioButton_2cSt = CreaControllo<QRadioButton>(this, "RadioButton_2cSt", QStringLiteral("st"));
  RadioButton_2cMail = CreaControllo<QRadioButton>(this, "RadioButton_2cMail", QStringLiteral("mail"));
  RadioButton_2cPec = CreaControllo<QRadioButton>(
      this, "RadioButton_2cPec", InvioSdiPortaleOk ? QStringLiteral("portale") : QStringLiteral("pec"));
  RadioButton_2cCont =
      CreaControllo<QRadioButton>(this, "RadioButton_2cCont", QStringLiteral("contabilizza"));
  RadioButton_2cAnt =
      CreaControllo<QRadioButton>(this, "RadioButton_2cAnt", QStringLiteral("anteprima"));
  // One choice among them, wherever the layout puts them.
  auto* sceltaDoppioClic = new QButtonGroup(this);
  // The buttons end up in layouts chosen elsewhere, and radio buttons exclude one another on their
  // own just among siblings of one parent. The explicit group keeps the single choice whatever
  // their parent is.
  for (QRadioButton* b : {RadioButton_2cVis, RadioButton_2cSt, RadioButton_2cMail,
                          RadioButton_2cPec, RadioButton_2cCont, RadioButton_2cAnt})
    sceltaDoppioClic->addButton(b);
  RadioButton_2cVis->setChecked(true);
  Button_Nuovo2 = CreaControllo<QPushButton>(this, "Button_Nuovo2", QStringLiteral("Nuovo doc."));
  Button_Nuovo2->setToolTip(QStringLiteral("Crea un nuovo documento"));
  CheckBox_InSucc = CreaControllo<QCheckBox>(this, "CheckBox_InSucc", QStringLiteral("Ripeti"));
  CheckBox_AutoRiv = CreaControllo<QCheckBox>(this, "CheckBox_AutoRiv", QStringLiteral("Auto"));
  CheckBox_AutoRiv->setVisible(ModoRete &&
                               (modo == RiepilogoIncassi || modo == RiepilogoDocumenti));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  Timer_AutoRiv = new QTimer(this);
  Timer_AutoRiv->setObjectName(QStringLiteral("Timer_AutoRiv"));
  // Three seconds between checks. The timer is created stopped and starts when CheckBox_AutoRiv is
  // ticked; each tick compares file times and reloads when they differ.
  Timer_AutoRiv->setInterval(3000);
  (void)vendita;

  GroupBox_Fasi =
      CreaControllo<QGroupBox>(this, "GroupBox_Fasi", QStringLiteral(" Lavorazioni "));
  Button_Fasia = CreaControllo<QPushButton>(GroupBox_Fasi, "Button_Fasia", QStringLiteral("Tipo"));
  Button_Fasib = CreaControllo<QPushButton>(GroupBox_Fasi, "Button_Fasib", QStringLiteral("Fase"));
  Button_Fasic = CreaControllo<QPushButton>(GroupBox_Fasi, "Button_Fasic", QStringLiteral("Fine"));
  CheckBox_Fine = CreaControllo<QCheckBox>(GroupBox_Fasi, "CheckBox_Fine");
  platform::LayoutFinestra(GroupBox_Fasi,
                           {LayoutRiga({Button_Fasia, Button_Fasib, Button_Fasic, CheckBox_Fine})});
  GroupBox_Trasf =
      CreaControllo<QGroupBox>(this, "GroupBox_Trasf", QStringLiteral(" Imposta come ... "));
  Button_Ev = CreaControllo<QPushButton>(GroupBox_Trasf, "Button_Ev");
  Button_Tr = CreaControllo<QPushButton>(GroupBox_Trasf, "Button_Tr");
  CheckBox_TrAuto =
      CreaControllo<QCheckBox>(GroupBox_Trasf, "CheckBox_TrAuto", QStringLiteral("Auto"));
  CheckBox_No = CreaControllo<QCheckBox>(GroupBox_Trasf, "CheckBox_No", QStringLiteral("Inverti"));
  platform::LayoutFinestra(GroupBox_Trasf,
                           {LayoutRiga({Button_Ev, Button_Tr, CheckBox_TrAuto, CheckBox_No})});
  Button_Blocca = CreaControllo<QPushButton>(this, "Button_Blocca", QStringLiteral("Blocca"));
  Button_Ctrl = CreaControllo<QPushButton>(this, "Button_Ctrl", QStringLiteral("Controlla"));
  CheckBox_CtrlNome = CreaControllo<QCheckBox>(this, "CheckBox_CtrlNome", QStringLiteral("Nome"));
  CheckBox_CtrlNum = CreaControllo<QCheckBox>(this, "CheckBox_CtrlNum", QStringLiteral("Num."));
  // The electronic-document modes check for duplicate files; the others check the numbering
  // and, with the e-invoice columns, the names against the registries.
  const bool controlliFE = modo == RiepilogoElettronici || modo == RiepilogoContabilizzaFE;
  CheckBox_CtrlNome->setToolTip(
      controlliFE ? QStringLiteral("Consente di controllare se vi sono dei duplicati nei nomi dei "
                                   "file dei documenti elettronici")
                  : QString::fromUtf8("Consente di controllare se i Nominativi corrispondono a "
                                      "quelli presenti nell’anagrafica."));
  // Starting ticks: the two electronic modes begin with the name check alone, the others with the
  // numbering check, to which the name check is added when the summary has the FileXml column at a
  // position after 0.
  CheckBox_CtrlNum->setChecked(!controlliFE);
  CheckBox_CtrlNome->setChecked(controlliFE || colonne_.Posizione(ColonnaRiep::FileXml) > 0);
  connect(CheckBox_Fine, &QCheckBox::toggled, this, [this] { AggiornaComandi(); });
  Button_StDoc = CreaControllo<QPushButton>(this, "Button_StDoc", QStringLiteral("Stampa...doc"));
  Button_ScarDoc =
      CreaControllo<QPushButton>(this, "Button_ScarDoc", QStringLiteral("Contabilizza"));
  // The e-invoice buttons of the electronic-document summary (archiving sub-mode).
  const bool tipoFE = tipo == 1 || tipo == 5;
  Button_Arch = CreaControllo<QPushButton>(this, "Button_Arch", QStringLiteral("Archiviazione"));
  Button_Firma =
      CreaControllo<QPushButton>(this, "Button_Firma", QStringLiteral("Firma digitale"));
  Button_pec = CreaControllo<QPushButton>(this, "Button_pec", QStringLiteral("Invio -> pec"));
  // The codes 3, 1 and 8 choose the action, and the same ones serve elsewhere: 3 for the menu's
  // archiving entry, and AzioneFE on a double click, where 2 is turned into 8 and so matches the
  // button for certified mail.
  connect(Button_Arch, &QPushButton::clicked, this, [this] { EseguiAzioneRiepilogo(3); });
  connect(Button_Firma, &QPushButton::clicked, this, [this] { EseguiAzioneRiepilogo(1); });
  connect(Button_pec, &QPushButton::clicked, this, [this] { EseguiAzioneRiepilogo(8); });
  Button_pecSdi =
      CreaControllo<QPushButton>(this, "Button_pecSdi", QStringLiteral("Scarica da pec"));
  Button_pecSdi->setVisible(modo == RiepilogoDatiPec && tipoFE);
  connect(Button_pecSdi, &QPushButton::clicked, this, &TFormRiepil::Button_pecSdiClick);
  Button_Agenti = CreaControllo<QPushButton>(this, "Button_Agenti", QStringLiteral("Calcola Pr."));
  CheckBox_ProvAll = CreaControllo<QCheckBox>(this, "CheckBox_ProvAll", QStringLiteral("tutti"));
  connect(Button_Agenti, &QPushButton::clicked, this, &TFormRiepil::CalcolaProvvigioniTutti);
  Label_TotProvvg2 = CreaControllo<QLabel>(documenti, "Label_TotProvvg2");
  // The grid with its totals line above, the lower pages below, the splitter between them;
  // the grid takes what the window gains or loses.
  auto* sopra = new QWidget;
  sopra->setObjectName(QStringLiteral("Panel_Griglia"));
  // The phase label sits in the middle of the space the totals line leaves free.
  platform::LayoutFinestra(sopra, {JvSg1v, LayoutRiga({Label26a, Label_TotProvvg2, Elastico{},
                                                       Label_Fasi, Elastico{}})});
  sopra->layout()->setContentsMargins(0, 0, 0, 0);
  // The upper part has stretch 1 and the lower part 0, so resizing the window changes the grid's
  // height while the lower pages keep the height the user gave them.
  Splitter1 = CreaControllo<QSplitter>(documenti, "Splitter1");
  Splitter1->setOrientation(Qt::Vertical);
  Splitter1->setChildrenCollapsible(false);
  Splitter1->addWidget(sopra);
  Splitter1->addWidget(PageControl2);
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 0);
  platform::LayoutFinestra(documenti, {Splitter1});
  Label26a->setCursor(Qt::PointingHandCursor);
  Label26a->installEventFilter(this);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // Adds an entry, names it and returns it so that the caller can hide it. The object names are a
  // contract: AggiornaComandi finds the actions by them and skips the ones it does not find, so a
  // renamed entry would go on working but would no longer be enabled, disabled or hidden with the
  // rest.
  const auto voce = [this](QMenu* menu, const char* nome, const QString& testo, auto azione) {
    QAction* a = menu->addAction(testo);
    a->setObjectName(QLatin1String(nome));
    connect(a, &QAction::triggered, this, azione);
    return a;
  };
  voce(PopupMenu1, "Visualizzadocumento1", QStringLiteral("Visualizza documento"),
       [this] { Button_VisDocClick(); });
  voce(PopupMenu1, "StampaDocumento1", QStringLiteral("Stampa, Crea, Invia, ... documento"),
       [this] { Button_StDocClick(); });
  // The collection (or payment) of the current row's document, registered or changed.
  voce(PopupMenu1, "RegistraIncassoPagamento1",
       DocDiVendita(tipo) ? QStringLiteral("Registra Incasso") : QStringLiteral("Registra Pagamento"),
       [this] { PagineIncassi->RegistraIncassoRiga(false); });
  voce(PopupMenu1, "ModificaIncassoPagamento1",
       DocDiVendita(tipo) ? QStringLiteral("Modifica Incasso") : QStringLiteral("Modifica Pagamento"),
       [this] { PagineIncassi->RegistraIncassoRiga(true); });
  voce(PopupMenu1, "ArchiviazioneFE1", QStringLiteral("Archiviazione F.E."),
       [this] { EseguiAzioneRiepilogo(3); })
      ->setVisible(tipoFE);
  AggiungiMenuLarghezze(PopupMenu1, 0);
  QMenu* tutti = PopupMenu1->addMenu(QStringLiteral("Tutti i documenti ..."));
  tutti->setObjectName(QStringLiteral("Sututtiidocumenti1"));
  voce(tutti, "VisualizzaModifica1", QStringLiteral("Visualizza / Modifica ... tutti i documenti"),
       [this] { EseguiSuDocumentiRiepilogo(false, 1); });
  QAction* stampaTutti =
      voce(tutti, "Stampatutti1", QStringLiteral("Stampa, Crea, Invia, ... tutti i documenti"),
           [this] { Stampatutti1Click(); });
  voce(tutti, "Contabilizzotuttiidocumenti1", QStringLiteral("Contabilizzo  ... tutti i documenti"),
       [this] { EseguiSuDocumentiRiepilogo(false, 2); });
  voce(tutti, "CreaFilconadtuttiidocumenti1", QStringLiteral("Crea Filconad ... tutti i documenti"),
       [this] { EseguiSuDocumentiRiepilogo(false, 3); });
  // Printing a list needs one book: a single series and year.
  stampaTutti->setVisible(scelta.Bollettari.size() <= 1 && scelta.AnnoDa == scelta.AnnoA);
  CreaMenuTrasferimento();
  // Accelerators are assigned after the last entry has been added here, so that the letters are
  // shared out over the complete menus.
  platform::AssegnaAcceleratori(PopupMenu1);
  platform::AssegnaAcceleratori(tutti);
  JvSg1v->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scroll area such as a table view Qt gives the requested position in viewport
  // coordinates, so it is mapped through the viewport. Mapped through the grid itself, the menu
  // would open displaced by the size of the headers.
  connect(JvSg1v, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(JvSg1v->viewport()->mapToGlobal(p)); });
  // The width commands of the document-rows grid and of the register grid.
  auto* menuDettaglio = new QMenu(this);
  menuDettaglio->setObjectName(QStringLiteral("PopupMenu_Dett"));
  AggiungiMenuLarghezze(menuDettaglio, 2);
  JvSg2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(JvSg2, &QWidget::customContextMenuRequested, this, [this, menuDettaglio](const QPoint& p) {
    menuDettaglio->popup(JvSg2->viewport()->mapToGlobal(p));
  });
  // Null unless the register page was created above, so the menu is built in register mode alone.
  if (platform::Griglia* registro = GrigliaLarghezze(1)) {
    auto* menuRegistro = new QMenu(this);
    menuRegistro->setObjectName(QStringLiteral("PopupMenu_Reg"));
    AggiungiMenuLarghezze(menuRegistro, 1);
    registro->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(registro, &QWidget::customContextMenuRequested, this,
            [registro, menuRegistro](const QPoint& p) {
              menuRegistro->popup(registro->viewport()->mapToGlobal(p));
            });
  }

  // The first refresh of the commands, further down, uses buttons such as Button_trov, Button_Comm
  // and Button_Map without a null check, so the helpers that create controls have to come before
  // it.
  CreaBarreTasti();
  resize(1100, 640);
  ImpostaDataRiferimento();

  // Cell alignment and colours.
  JvSg1v->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    // The header row is centred and keeps its own colours. It must be left here, because
    // RigaGriglia has no summary row for it.
    if (riga == 0) {
      a.allineamento = Qt::AlignHCenter;
      return;
    }
    // The counter column and any column beyond the summary's own keep the grid's default look. The
    // test also protects the index into Tipi that follows.
    if (colonna <= 0 || colonna >= colonne_.Conta()) return;
    const ColonnaRiep tipo = colonne_.Tipi[static_cast<std::size_t>(colonna)];
    a.allineamento = AllineamentoDi(tipo);
    const RigaRiepilogo* r = RigaGriglia(riga);
    // The cell found by "Trova" and the rest of its row show over the selection.
    const bool trovata = riga == CellaTrovata.riga && riga >= 1;
    // Rows beyond the last document are there to fill the grid and have no summary row behind
    // them: they get the alignment set above and no state colours. Fixed cells stop here too.
    if (r == nullptr || a.fissa) return;
    // The current row keeps the font colour that tells the document's state; only its
    // background is the selection's.
    a.testo = platform::ColoreDaBgr(ColoreTestoCella(
        colonne_, tipo, *r, !CheckBox_EvPec->isHidden() && CheckBox_EvPec->isChecked()));
    // Stands after the font colour and before the background on purpose: the current row needs the
    // first and must not receive the second, unless the found cell lies in it.
    if (a.corrente && !trovata) return;
    // The last argument is the highlight level. With the found cell at row 5, column 3, that cell
    // gets 2, the other data cells of row 5 get 1 and the remaining rows get 0.
    a.sfondo = platform::ColoreDaBgr(ColoreSfondoRiga(colonne_, tipo, *r, riga, r->Selezionata,
                                                      !trovata                          ? 0
                                                      : colonna == CellaTrovata.colonna ? 2
                                                                                        : 1));
  };

  connect(Button_Ord, &QPushButton::clicked, this, &TFormRiepil::Button_OrdClick);
  connect(Button_Inv, &QPushButton::clicked, this, &TFormRiepil::Button_InvClick);
  connect(Button_Rivis, &QPushButton::clicked, this, &TFormRiepil::Button_RivisClick);
  connect(Button_VisDoc, &QPushButton::clicked, this, &TFormRiepil::Button_VisDocClick);
  connect(Button_Cart, &QPushButton::clicked, this, &TFormRiepil::Button_CartClick);
  connect(Button_Nasc, &QPushButton::clicked, this, &TFormRiepil::Button_NascClick);
  connect(Button_Nuovo2, &QPushButton::clicked, this, &TFormRiepil::Button_Nuovo2Click);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(JvSg1v, &platform::Griglia::cellDoubleClicked, this,
          [this](int riga, int) { JvSg1vDblClick(riga); });
  // Reacts to clicked, which Qt emits for the user's action and not for setChecked, so restoring
  // the tick in showEvent does not close the window. A tick closes it at once; ApriRiepilogo then
  // finds RicercheInSuccessione set and asks for the next selection.
  connect(CheckBox_InSucc, &QCheckBox::clicked, this, [this](bool spuntata) {
    OpzioniRiep.RicercheInSuccessione = spuntata;
    if (spuntata) accept();  // the options dialog comes back
  });
  // The file times are taken afresh at the tick, so the comparison starts from this moment.
  // Changes written earlier, while the refresh was off, do not cause a reload at the first
  // interval.
  connect(CheckBox_AutoRiv, &QCheckBox::toggled, this, [this](bool spuntata) {
    if (spuntata) {
      tempiTestate_ = TempiTestate();
      Timer_AutoRiv->start();
    } else {
      Timer_AutoRiv->stop();
    }
  });
  connect(Timer_AutoRiv, &QTimer::timeout, this, &TFormRiepil::Timer_AutoRivTimer);
  connect(Button_StDoc, &QPushButton::clicked, this, &TFormRiepil::Button_StDocClick);
  connect(Button_Ctrl, &QPushButton::clicked, this, &TFormRiepil::Button_CtrlClick);
  for (QCheckBox* b : {CheckBox_CtrlNome, CheckBox_CtrlNum})
    connect(b, &QCheckBox::toggled, this, &TFormRiepil::AggiornaSuggerimentoCtrl);
  // Called once by hand because the two boxes received their starting ticks before the connections
  // above were made.
  AggiornaSuggerimentoCtrl();
  connect(Button_ScarDoc, &QPushButton::clicked, this, &TFormRiepil::Button_ScarDocClick);
  connect(Button_Ev, &QPushButton::clicked, this, &TFormRiepil::Button_EvClick);
  connect(Button_Tr, &QPushButton::clicked, this, &TFormRiepil::Button_TrClick);
  connect(Button_Blocca, &QPushButton::clicked, this, &TFormRiepil::Button_BloccaClick);
  connect(Button_Fasia, &QPushButton::clicked, this, &TFormRiepil::Button_FasiaClick);
  connect(Button_Fasib, &QPushButton::clicked, this, &TFormRiepil::Button_FasibClick);
  connect(Button_Fasic, &QPushButton::clicked, this, &TFormRiepil::Button_FasicClick);
  connect(CheckBox_No, &QCheckBox::clicked, this, &TFormRiepil::AggiornaComandiSegni);
  // Fires on a change of column as well as of row. RigaAttivaCambiata then updates the analysed
  // column and the commands, but reads the document's detail again just when the document differs
  // from the one shown.
  connect(JvSg1v, &platform::Griglia::currentCellChanged, this,
          [this](int, int, int, int) { RigaAttivaCambiata(); });
  // A click on the list ends the highlight of the cell "Trova" found.
  connect(JvSg1v, &platform::Griglia::cellClicked, this, [this](int, int) { JvSg1vClick(); });
  // The page in front decides which commands apply; the other pages keep the last one.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    const QString nome = PageControl1->currentWidget() != nullptr
                             ? PageControl1->currentWidget()->objectName()
                             : QString();
    // Pages are told apart by object name and not by tab index, since the tabs present depend on
    // the mode and an index would stand for different pages in different summaries.
    static const std::pair<const char*, int> kPagine[] = {{"TabSheet1", 1},
                                                          {"TabSheet2_Tot", 2},
                                                          {"TabSheet3_Reg", 3},
                                                          {"TabSheet4_Par", 4},
                                                          {"TabSheet5_ProvAg", 5}};
    for (const auto& [pagina, numero] : kPagine)
      if (nome == QLatin1String(pagina)) paginaRiepilogo_ = numero;
    RigaAttivaCambiata();
  });
  connect(PageControl2, &QTabWidget::currentChanged, this, &TFormRiepil::PageControl2Change);
  AggiornaComandiSegni();
  AggiornaComandi();
  // At the start the lower area shows "Dettaglio", or "Note" when the type keeps notes.
  ImpostaPannelloInferiore(0);
  // The change handler of PageControl2 is already connected, so bringing the note page forward
  // also sets the lower mode to 4. Without the connection the page would be in front while the
  // commands still followed the detail.
  if (PageControl2->indexOf(note) >= 0) PageControl2->setCurrentWidget(note);
}

// Translates the page in front into the mode number used throughout: 0 detail, 1 and 2 the two
// collection pages, 3 the column list, 4 the note, 5 the analysis. A page missing from the table
// leaves the previous mode in force.
void TFormRiepil::PageControl2Change() {
  static const std::pair<const char*, int> kPagine[] = {
      {"TabSheet3_Dett", 0}, {"TabSheet4_IncMult", 1}, {"TabSheet5_RiBa_St", 2},
      {"TabSheet_Vis", 3},   {"TabSheet_NoteDoc", 4},  {"TabSheet_Anal", 5}};
  const QString nome =
      PageControl2->currentWidget() != nullptr ? PageControl2->currentWidget()->objectName()
                                               : QString();
  int modo = modoPannelloInferiore_;
  for (const auto& [pagina, numero] : kPagine)
    if (nome == QLatin1String(pagina)) modo = numero;
  ImpostaPannelloInferiore(modo);
  // Modes 0 and 4 are the ones whose content depends on the current document. Clearing the
  // remembered number makes the comparison in RigaAttivaCambiata fail for a numbered document, so
  // its content is loaded; otherwise the method would take it as already shown and return early.
  if (modo == 0 || modo == 4) {
    // The detail or the note of the current row is read again.
    documentoMostrato_[1] = 0;
    RigaAttivaCambiata();
  }
}

// Sets which collection commands make sense beside the page in front. Single registration needs
// the detail page (mode 0), and the buttons that open the two list pages are disabled while their
// own page is in front. In modes 3, 4 and 5 none of these is enabled.
void TFormRiepil::ImpostaPannelloInferiore(int modo) {
  modoPannelloInferiore_ = modo;
  QCheckBox* CheckBox1 = PagineIncassi->CheckBox1;
  CheckBox1->setChecked(modo == 1);
  const bool singolo = modo == 0 && !CheckBox1->isChecked();
  PagineIncassi->Button_RegInc->setEnabled(singolo);
  PagineIncassi->Button_ModInc->setEnabled(singolo);
  if (QAction* a = findChild<QAction*>(QStringLiteral("ModificaIncassoPagamento1")))
    a->setEnabled(singolo);
  // Available from the detail and from the other list page: mode 1 is this button's own page, just
  // as mode 2 is that of Button_RiBa on the next line.
  Button_IncMult->setEnabled(modo == 0 || modo == 2);
  Button_RiBa->setEnabled(modo == 0 || modo == 1);
  PagineIncassi->AggiornaTesti();
  AggiornaComandi();
}

int TFormRiepil::AltezzaPannelloInferiore() const {
  return PageControl2->height();
}

// Example: with a window 640 high and a kept height of 600, the limit is 640 - 150 = 490 and the
// lower pages get 490. In a window 250 high the limit would be 100, and the minimum of 150 wins.
void TFormRiepil::ApplicaAltezzaPannelloInferiore() {
  // The height kept from the last run, at least 150 and leaving 150 to the rest of the window.
  const int altezza = std::max(150, std::min(RiepilogoAltezzaDocumenti, height() - 150));
  // The handle takes part of the splitter's height and belongs to neither page. If what remains is
  // not more than the height wanted, the sizes are left alone, since the upper part would get zero
  // or less.
  const int totale = Splitter1->height() - Splitter1->handleWidth();
  if (totale <= altezza) return;
  Splitter1->setSizes({totale - altezza, altezza});
}

// Central reaction to anything that may change the document in the current row: moving in the
// grid, reloading, reversing, hiding or changing a mark. The commands are refreshed on every call;
// the detail and the note are read again just when year, number or series differ from
// documentoMostrato_, which keeps movement along a row quick.
void TFormRiepil::RigaAttivaCambiata() {
  if (Label_ColAnal != nullptr) {
    const int colonna = JvSg1v->currentColumn();
    Label_ColAnal->setText(
        colonna >= 0 && colonna < colonne_.Conta() ? colonne_.Intestazioni[colonna] : QString());
  }
  AggiornaComandi();
  AggiornaComandiSegni();
  const RigaRiepilogo* r = RigaGriglia(JvSg1v->currentRow());
  // A row without a document is remembered as year 0, number 0 and series -1. Since the first
  // series has index 0, the -1 keeps an empty row apart from a real book.
  const int anno = r != nullptr ? r->Anno : 0, numero = r != nullptr ? r->Numero : 0;
  const int serie = r != nullptr ? r->Bollettario : -1;
  if (anno == documentoMostrato_[0] && numero == documentoMostrato_[1] &&
      serie == documentoMostrato_[2])
    return;
  documentoMostrato_[0] = anno;
  documentoMostrato_[1] = numero;
  documentoMostrato_[2] = serie;
  // The previous document's rows are cleared before the new ones are read, so a document that
  // cannot be shown leaves an empty grid and not the rows of another. Two rows remain, the header
  // and one blank.
  platform::ModelloGriglia& m = JvSg2->Modello();
  m.ImpostaRighe(2);
  m.Svuota(1, 0);
  PageControl2->setTabText(0, QStringLiteral("Dettaglio"));
  // The note page follows the row only while in front; changed text is saved or asked for
  // before it shows another note.
  if (modoPannelloInferiore_ == 4 && numero <= 0) PaginaNote->MostraNotaDocumento(0, -1, 0);
  // Rows without a document number have nothing to read. By now the detail is cleared and an empty
  // note has been shown, so the lower pages do not keep the last document.
  if (numero <= 0) return;
  if (modoPannelloInferiore_ == 0) {
    // The widths are fitted when the detail was really shown, and AdattaColonne still leaves them
    // alone if the user has saved widths for this grid.
    if (MostraDettaglioDoc(anno, serie, numero)) AdattaColonne(*JvSg2, JvSg2->rowCount() - 1);
  } else if (modoPannelloInferiore_ == 4) {
    // The note of the row's document, when it has one (none is created here).
    PaginaNote->MostraNotaDocumento(anno, serie, numero);
  }
}

// Collects in one structure what the availability of the commands depends on, so that
// CalcolaComandiRiepilogo decides from values and never reads the controls. A new condition for a
// command has to be added here to reach that decision.
StatoComandiRiepilogo TFormRiepil::StatoComandi() const {
  StatoComandiRiepilogo s;
  s.Tipo = tipo_;
  s.Modo = modo_;
  s.AzioneFE = AzioneFE;
  s.SottoModoFE = SottoModoFE;
  s.Pagina = paginaRiepilogo_;
  const int riga = JvSg1v->currentRow();
  // True for filler rows as well, because the grid keeps at least one hundred rows below the
  // header. Whether a document stands in the row is told by RigaConNumero.
  s.RigaDentro = riga > 0 && riga < JvSg1v->rowCount();
  const RigaRiepilogo* r = RigaGriglia(riga);
  s.RigaConNumero = r != nullptr && r->Numero > 0;
  s.DettaglioAttivo = modoPannelloInferiore_ == 0;
  // The page counts just when it exists and was added to the tabs; indexOf gives -1 for a widget
  // that is not a tab.
  s.PaginaRiBa = PagineIncassi != nullptr && PagineIncassi->TabSheet5_RiBa_St != nullptr &&
                 PageControl2->indexOf(PagineIncassi->TabSheet5_RiBa_St) >= 0;
  s.Incassi = colonne_.Incassi;
  if (r != nullptr) {
    // The marks are read as the text of their cells, so the commands agree with what the row shows
    // for its columns, and not with a separate reading of the header's flags.
    s.Segno1Riga = !TestoCellaRiepilogo(colonne_, ColonnaRiep::Segno1, *r).isEmpty();
    s.SegniIncassoRiga = s.Segno1Riga || !r->TipoIncasso.isEmpty() || r->ImpIncasso != 0.0 ||
                         !TestoCellaRiepilogo(colonne_, ColonnaRiep::DataRif, *r).isEmpty();
    s.FileFERiga = !NomeFileFERiga(colonne_, *r).isEmpty();
  }
  s.FeFirma = FeFirmaDigitaleOk;
  s.FeInvioPec = FeInvioPecOk;
  s.FirmaConfigurata = FirmaImpostataOk;
  s.InvioConfigurato = InvioPecImpostatoOk;
  s.ModoProvvigioni = CalcoloProvvigioni;
  s.CartellaDocumento = CartellaDocumentoOk;
  s.GestioneFasi = FasiLavorazione;
  s.PiuSerie = scelta_.Bollettari.size() > 1;
  s.OrdinePersonalizzato = CheckBox_ClPers->isChecked();
  return s;
}

// Applies the computed state to buttons, menus and captions and returns the result's R. It changes
// no data, so it can be called after any event. Several controls share one flag: the sorting,
// reversing and finding buttons follow Button_Trova, and Button_ec and Button_cl follow
// Button_Blocca.
bool TFormRiepil::AggiornaComandi() {
  const ComandiRiepilogo c = CalcolaComandiRiepilogo(StatoComandi());
  // The title of the grid's menu names the current row's party.
  if (QAction* titolo = findChild<QAction*>(QStringLiteral("Documento1"))) {
    const RigaRiepilogo* r = RigaGriglia(JvSg1v->currentRow());
    titolo->setText(u'<' + (r != nullptr ? r->Nome : QString()) + u'>');
  }
  Button_Arch->setVisible(c.Button_Arch);
  Button_pec->setVisible(c.Button_pec);
  Button_Firma->setVisible(c.Button_Firma);
  Button_VisDoc->setVisible(c.Button_VisDoc);
  Button_StDoc->setVisible(c.Button_StDoc);
  Button_ScarDoc->setVisible(c.Button_ScarDoc);
  Button_Rivis->setVisible(c.Button_Rivis);
  Button_Ord->setVisible(c.Button_Trova);
  Button_Inv->setVisible(c.Button_Trova);
  GroupBox_Fasi->setVisible(c.GroupBox_Fasi);
  Label_Fasi->setVisible(c.Label_Fasi);
  Button_Fasia->setVisible(c.Button_Fasia);
  Button_Fasib->setVisible(c.Button_Fasib);
  // The description is looked up just while the label is visible, which spares the table search on
  // each move along the rows when there is nothing to show; the other branch clears the text so
  // that no old phase reappears later.
  if (c.Label_Fasi) {
    const RigaRiepilogo* r = RigaGriglia(JvSg1v->currentRow());
    const QString cella = r != nullptr ? TestoCellaRiepilogo(colonne_, ColonnaRiep::Fasi, *r)
                                       : QString();
    // The tables are named after the summary's type.
    Label_Fasi->setText(
        TestoEtichettaFasi(cella, FasiLavorazione, [this](int tabella, const QString& codice) {
          return DescrizioneInTabella(NomeTabellaFasi(tipo_, tabella), codice);
        }));
  } else {
    Label_Fasi->clear();
  }
  Button_Ev->setVisible(c.Button_Ev);
  Button_Tr->setVisible(c.Button_Tr);
  CheckBox_TrAuto->setVisible(c.Button_Tr);
  GroupBox_Trasf->setVisible(c.GroupBox_Trasf);
  Button_Agenti->setVisible(c.Button_Agenti);
  CheckBox_ProvAll->setVisible(c.Button_Agenti);
  Button_Blocca->setVisible(c.Button_Blocca);
  Button_Nasc->setVisible(c.Button_Nasc);
  Button_Nuovo2->setVisible(c.Button_Nuovo);
  RadioButton_2cVis->setVisible(c.RadioButton_2cVis);
  RadioButton_2cSt->setVisible(c.RadioButton_2cSt);
  // Follows the flag of the print choice, having none of its own: printing and e-mailing are
  // offered together. JvSg1vDblClick relies on these visibilities when it decides what a double
  // click does.
  RadioButton_2cMail->setVisible(c.RadioButton_2cSt);
  RadioButton_2cPec->setVisible(c.RadioButton_2cPec);
  RadioButton_2cCont->setVisible(c.RadioButton_2cCont);
  RadioButton_2cAnt->setVisible(c.RadioButton_2cAnt);
  Label_2clic->setVisible(c.Label_2clic);
  Button_Cart->setVisible(c.Button_Cart);
  Button_trov->setVisible(c.Button_Trova);
  Button_succ->setVisible(c.Button_Trova);
  Button_Comm->setVisible(c.Button_Comm);
  Button_InvArch->setVisible(c.Button_InvArch);
  Button_SdI->setVisible(c.Button_SdI);
  Button_pecSdi->setVisible(c.Button_pecSdi);
  PagineIncassi->Button_RegInc->setVisible(c.Button_RegInc);
  PagineIncassi->Button_ModInc->setVisible(c.Button_ModInc);
  Button_IncMult->setVisible(c.Button_IncMult);
  Button_RiBa->setVisible(c.Button_RiBa);
  Button_PNcont->setVisible(c.Button_PNcont);
  Button_Fil->setVisible(c.Button_Fil);
  Button_AntXml->setVisible(c.Button_AntXml);
  Button_StRiep->setVisible(c.Button_StRiep);
  Button_OptCol->setVisible(c.Button_OptCol);
  Button_Nuovo1->setVisible(c.Button_Nuovo);
  Button_Map->setVisible(c.Button_Map);
  Button_Raggr->setVisible(c.Button_Raggr);
  Button_ec->setVisible(c.Button_Blocca);
  for (QPushButton* b : {PagineIncassi->BitBtn10_VisDD, PagineIncassi->BitBtn10_ContabDD,
                         PagineIncassi->BitBtn10_FilDD})
    b->setEnabled(c.TuttiAbilitati);
  // Adding or removing the current document in the lists needs a document row.
  for (QPushButton* b : {PagineIncassi->BitBtn8, PagineIncassi->BitBtn9,
                         PagineIncassi->BitBtn8_RiBa, PagineIncassi->BitBtn9_RiBa})
    if (b != nullptr) b->setEnabled(c.ListeAbilitate);
  if (PagineIncassi->Button_VisSelzRiBa != nullptr)
    PagineIncassi->Button_VisSelzRiBa->setEnabled(c.Button_VisSelzRiBaAbilitato);
  Button_cl->setVisible(c.Button_Blocca);
  // Entries are found by object name at each refresh. The lookup gives null for an entry that this
  // summary's menus do not contain, and for that reason each use is guarded.
  const auto azione = [this](const char* nome) {
    return findChild<QAction*>(QLatin1String(nome));
  };
  const auto menu = [this](const char* nome) { return findChild<QMenu*>(QLatin1String(nome)); };
  if (QAction* a = azione("ArchiviazioneFE1")) a->setVisible(c.ArchiviazioneFE1);
  // Visibility comes from the computed state, while enabling also depends on the row: the summary
  // must have the collection columns and the document's first mark must be empty, that is, not yet
  // collected or paid.
  if (QAction* a = azione("RegistraIncassoPagamento1")) {
    const RigaRiepilogo* r = RigaGriglia(JvSg1v->currentRow());
    a->setVisible(c.RegistraIncassoPagamento1);
    a->setEnabled(colonne_.Incassi && r != nullptr &&
                  TestoCellaRiepilogo(colonne_, ColonnaRiep::Segno1, *r).isEmpty());
  }
  if (QAction* a = azione("ModificaIncassoPagamento1")) a->setVisible(c.Button_ModInc);
  if (QAction* a = azione("Visualizzadocumento1")) a->setEnabled(c.Button_VisDoc);
  if (QAction* a = azione("StampaDocumento1")) a->setEnabled(c.Button_StDoc);
  if (QAction* a = azione("Stampatutti1")) a->setEnabled(c.TuttiAbilitati);
  for (const char* nome : {"VisualizzaModifica1", "Contabilizzotuttiidocumenti1",
                           "CreaFilconadtuttiidocumenti1"})
    if (QAction* a = azione(nome)) a->setEnabled(c.TuttiAbilitati);
  // "Tutti i documenti ..." only when the last load wrote more than one row; its Filconad
  // item only for sales invoices in multiple-selection mode.
  if (QMenu* m = menu("Sututtiidocumenti1")) m->menuAction()->setVisible(righe_.size() > 1);
  // The tipo_ and selection-mode tests are repeated on the entry itself, because the submenu
  // around it is also offered to summaries for which this export does not apply.
  if (QAction* a = azione("CreaFilconadtuttiidocumenti1"))
    a->setVisible(righe_.size() > 1 && tipo_ == 1 && PagineIncassi != nullptr &&
                  PagineIncassi->TipoListaSelezione == 2);
  // The transfer and duplicate entries are submenus, so they are looked up as QMenu; the entries
  // that delete or cancel are plain actions and go through the other lookup.
  for (const char* nome : {"TrasferiscinegliOrdini1", "TrasferiscineiDdT1",
                           "TrasferiscinelleFatture1", "TrasfParzialeneiDdT1",
                           "TrasfParzialenelleFatture1", "Duplica1"})
    if (QMenu* m = menu(nome)) m->setEnabled(c.Duplica1Abilitato);
  if (QAction* a = azione("Cancellaildocumento1")) a->setEnabled(c.Duplica1Abilitato);
  if (QMenu* m = menu("Duplicatuttiin1")) m->setEnabled(c.Duplica2Abilitato);
  if (QAction* a = azione("Cancellatutti1")) a->setEnabled(c.Duplica2Abilitato);
  if (QAction* a = azione("Cancellagliaggiornamenti1")) a->setVisible(c.Cancellagliaggiornamenti1);
  if (QAction* a = azione("Cancellagliaggiornamentiditutti1"))
    a->setVisible(c.Cancellagliaggiornamentiditutti1);

  // Captions and hints of the phase commands: the end of the phases, or the settlement of the
  // agents' commission.
  const QString non = CheckBox_Fine->isChecked() ? QString() : QStringLiteral("NON");
  // Value 3 turns the same button and group from the end of the processing phases to the
  // settlement of the agent's commission. The hint carries NON while the box is not ticked:
  // unticked it reads "Imposta la NON conclusione delle fasi di lavorazione", and the button then
  // removes the state it would otherwise set.
  if (FasiLavorazione == 3) {
    Button_Fasic->setText(QStringLiteral("Liqu."));
    Button_Fasic->setToolTip(QStringLiteral("Segna che la provvigione Agente ") + non +
                             QString::fromUtf8(" è stata liquidata"));
    GroupBox_Fasi->setTitle(QStringLiteral(" Liquidazione Prov. Agente "));
  } else {
    Button_Fasic->setText(QStringLiteral("Fine"));
    Button_Fasic->setToolTip(QStringLiteral("Imposta la ") + non +
                             QStringLiteral(" conclusione delle fasi di lavorazione"));
    GroupBox_Fasi->setTitle(QStringLiteral(" Lavorazioni "));
  }
  CheckBox_No->setToolTip(c.Button_Ev && c.Button_Tr
                              ? QString::fromUtf8("Consente di invertire la funzionalità dei due tasti")
                              : QString::fromUtf8("Consente di invertire la funzionalità del tasto"));
  return c.R;
}

// Writes the two mark buttons' captions and enables each one when its action would change the
// current row. With the box unticked, the first sets the state and the second takes the transfer
// mark away; the ticked box reverses both meanings, and so the captions and the enabling are
// reversed together.
void TFormRiepil::AggiornaComandiSegni() {
  const QString w = ParolaEvaso(tipo_);
  const bool inverti = CheckBox_No->isChecked();
  const QString statoEv = inverti ? QStringLiteral("Non ") + w : w;
  const QString statoTr = inverti ? QStringLiteral("Trasferito") : QStringLiteral("Non Trasferito");
  Button_Ev->setText(statoEv);
  Button_Tr->setText(inverti ? QStringLiteral("Trasferito") : QStringLiteral("Non Trasf."));
  Button_Ev->setToolTip(QStringLiteral("Imposta il documento come \"") + statoEv + u'"');
  Button_Tr->setToolTip(QStringLiteral("Imposta il documento come \"") + statoTr + u'"');
  const RigaRiepilogo* r = RigaGriglia(JvSg1v->currentRow());
  bool ev = false, tr = false;
  if (r != nullptr) {
    const bool segno1 = !TestoCellaRiepilogo(colonne_, ColonnaRiep::Segno1, *r).isEmpty();
    const bool segno2 = !TestoCellaRiepilogo(colonne_, ColonnaRiep::Segno2, *r).isEmpty();
    // Types 2 and 6 carry the transfer mark in the first column and have no use for the first
    // button. For the others, a document of type 1 with an empty first mark and a set second mark
    // gives ev and tr both true; with the box ticked both become false, since the reverse actions
    // would change nothing.
    if (tipo_ == 2 || tipo_ == 6) {
      tr = segno1;
    } else {
      ev = !segno1;
      tr = segno2;
    }
    if (inverti) {
      ev = !ev;
      tr = !tr;
    }
  }
  Button_Ev->setEnabled(ev);
  Button_Tr->setEnabled(tr);
  CheckBox_TrAuto->setEnabled(tr);
  // Depends on the row alone: blocking is offered for any listed document, whatever its marks.
  Button_Blocca->setEnabled(r != nullptr);
  // A posted document (its posting mark set) is not offered for posting again.
  Button_ScarDoc->setEnabled(r != nullptr &&
                             TestoCellaRiepilogo(colonne_, ColonnaRiep::Segno2, *r).isEmpty());
}

// Copies the marks and phase of a header just saved into the rows in memory, which avoids a reload
// and keeps the order and the hidden rows. It goes through the whole of righe_ without stopping at
// the first match, because one document may have several rows, one per VAT rate.
void TFormRiepil::AggiornaRigheDocumento(int anno, int serie, int numero, const Rec_TestFatt2v& t) {
  for (RigaRiepilogo& r : righe_) {
    if (r.Anno != anno || r.Bollettario != serie || r.Numero != numero) continue;
    r.TrasfIncass = t.TrasfIncass;
    r.ScaricatoMag = t.ScaricatoMag;
    r.TipoLav = t.TipoLavDoc;
    r.NumFase = t.NumFaseDoc;
    r.FaseFine = t.FaseDocFineOk;
  }
  // The marks decide in which row of the totals page an amount falls, so the totals are computed
  // again; the same call makes the grid read its cells anew.
  MostraTotali();
  // The current-row reaction: the commands, the mark buttons and the phase label.
  RigaAttivaCambiata();
}

// Serves three buttons through two flags: both false for the first mark, inverti for the transfer
// mark, blocca for the block. The stored header is changed first, and the rows follow from what
// was saved, so the list shows what the file holds.
void TFormRiepil::ImpostaSegnoTrasferito(bool inverti, bool blocca) {
  const RigaRiepilogo* r = RigaGriglia(JvSg1v->currentRow());
  if (r == nullptr) return;
  // The key is copied out because r points into righe_. The copies stay valid through the question
  // and the saving, whatever happens to the row list meanwhile.
  const int anno = r->Anno, serie = r->Bollettario, numero = r->Numero;
  const bool ddt = tipo_ == 2 || tipo_ == 6;
  const bool spunta = CheckBox_No->isChecked();
  const SospensioneAutoRiv sospensione(Timer_AutoRiv);
  // Who is asked: the transfer button on any type, the first button on types 2 and 6, the block
  // button never. CheckBox_TrAuto skips the question. For types 2 and 6 both the first and the
  // second button touch the transfer mark, hence the shared wording.
  if ((inverti || (ddt && !blocca)) && !CheckBox_TrAuto->isChecked() &&
      !ConfermaTradotto(
          QStringLiteral("Imposto il documento come ") +
          (spunta ? QStringLiteral("\"Trasferito\"") : QStringLiteral("\"Non Trasferito\""))))
    return;
  Rec_TestFatt2v salvata;
  const int esito = ModificaTestataRiepilogo(
      tipo_, anno, serie, numero,
      [&](Rec_TestFatt2v& t) { return ImpostaSegnoTestata(t, tipo_, inverti, blocca, spunta); },
      &salvata);
  // Any result other than 1 means there is no saved header to copy, so the rows, the log and the
  // sound are left untouched.
  if (esito != 1) return;
  if (blocca) platform::Bip();
  if (inverti) {
    // The log names the document changed, from its header as saved.
    Documento doc;
    doc.Tipo = tipo_;
    doc.Anno = anno;
    doc.Bollettario = serie;
    doc.Numero = numero;
    doc.Testata.REC = salvata;
    LogDocumento(doc, spunta ? QStringLiteral("Inserita la spunta a Trasferito")
                             : QStringLiteral("Tolta la spunta da Trasferito"));
  }
  AggiornaRigheDocumento(anno, serie, numero, salvata);
}

// Opens the output window on the current row's document and reloads the list afterwards. The
// callers in this class pass operation 1 for printing and sending and 5 for posting; azione tells
// the window which output to start with on a double click.
void TFormRiepil::UscitaDocumentoRiga(int operazione, int azione) {
  const RigaRiepilogo* r = RigaGriglia(JvSg1v->currentRow());
  if (r == nullptr || r->Numero <= 0) return;
  const bool autoRiv = Timer_AutoRiv->isActive();
  // With the timer stopped no automatic reload can replace righe_ while the output window is open,
  // so r stays valid until Button_RivisClick. That call rebuilds the rows, and r must not be used
  // after it.
  Timer_AutoRiv->stop();
  // The output window works on the row's document, in its own year and series.
  const std::optional<Documento> doc = LeggiDocumento(tipo_, r->Anno, r->Bollettario, r->Numero);
  // The listed documents go with it, so that the window can walk them.
  ElemElencoDoc* elenco = ElencoNumeriRiepilogo();
  // A document that could not be read is passed as null. The pointer refers to the local optional,
  // which lives until the window has closed.
  ApriStampaDocumentiAnno(tipo_, r->Anno, r->Numero, operazione, elenco, azione,
                          doc ? &*doc : nullptr);
  // The list was made for this call and is freed here once the window no longer walks it.
  LiberaLista(elenco);
  // The output marks and postings the window wrote show at once.
  Button_RivisClick();
  if (autoRiv) Timer_AutoRiv->start();
}

void TFormRiepil::Button_StDocClick() {
  UscitaDocumentoRiga(1);
}

void TFormRiepil::Button_ScarDocClick() {
  UscitaDocumentoRiga(5);
}

void TFormRiepil::Stampatutti1Click() {
  // The listed documents once each, in the order of the rows.
  ElemElencoDoc* elenco = nullptr;
  // coda points to the link where the next element goes: first to elenco, then to the Succ of the
  // element just added. Elements are appended without walking the list, and the order of the rows
  // is kept.
  ElemElencoDoc** coda = &elenco;
  std::set<int> visti;
  int anno = scelta_.AnnoDa, serie = 0;
  for (const int i : mostrate_) {
    const RigaRiepilogo& r = righe_[static_cast<std::size_t>(i)];
    // The number alone identifies a document here because the menu entry is shown just for a
    // single year and at most one series. A document with two VAT rows is added once, at its first
    // row.
    if (r.Numero <= 0 || !visti.insert(r.Numero).second) continue;
    auto* e = new ElemElencoDoc;
    e->NumDoc = r.Numero;
    e->Anno = anno = r.Anno;
    e->Bollettario = serie = r.Bollettario;
    *coda = e;
    coda = &e->Succ;
  }
  if (elenco == nullptr) return;
  const bool autoRiv = Timer_AutoRiv->isActive();
  Timer_AutoRiv->stop();
  // Number 0 goes with the list: no single document is meant, and the window works through the
  // elements.
  ApriStampaDocumentiAnno(tipo_, anno, 0, 8, elenco, 1);
  LiberaLista(elenco);
  // Comes after the list is freed and before the timer restarts, so the marks written by the
  // printing appear in the rows and the refreshed file times are the ones the timer compares with.
  Button_RivisClick();
  if (autoRiv) Timer_AutoRiv->start();
}

// Opens (1), posts (2) or exports (3) the listed documents one after another, or just the selected
// ones. It runs in two steps, first gathering the documents and then working on them, so that what
// an operation does to the files or to the list cannot alter which documents are handled.
void TFormRiepil::EseguiSuDocumentiRiepilogo(bool soloSelezionati, int operazione) {
  // The state of the button stands for the permission, so a call that does not come from a click
  // on it is held to the same rule.
  if (soloSelezionati && !PagineIncassi->BitBtn10_VisDD->isEnabled()) return;
  // Each listed document once, in the order of the rows (a document may show one row per VAT
  // rate: it is opened, posted or exported once all the same).
  std::vector<int> righe;
  std::set<std::tuple<int, int, int>> visti;
  for (std::size_t k = 0; k < mostrate_.size(); ++k) {
    const RigaRiepilogo& r = righe_[static_cast<std::size_t>(mostrate_[k])];
    if (r.Numero <= 0 || (soloSelezionati && !r.Selezionata)) continue;
    // Year and series are part of the key because the selection may span several books, where the
    // same number occurs more than once. insert reports false for a repeated document, and its
    // further rows are skipped.
    if (visti.insert({r.Anno, r.Bollettario, r.Numero}).second)
      righe.push_back(static_cast<int>(k) + 1);
  }
  const int n = static_cast<int>(righe.size());
  if (n == 0) return;
  const QString verbo = operazione == 2   ? QStringLiteral("Contabilizzo")
                        : operazione == 3 ? QStringLiteral("Creo il Filconad di")
                                          : QStringLiteral("Visualizzo");
  // Up to three documents are handled without a question; from the fourth on the user confirms the
  // count, which is of documents and not of rows.
  if (n > 3 && !ConfermaTradotto(verbo + QStringLiteral(" tutti i ") + QString::number(n) +
                                 QStringLiteral(" documenti")))
    return;
  const int corrente = JvSg1v->currentRow();
  const bool autoRiv = Timer_AutoRiv->isActive();
  Timer_AutoRiv->stop();
  // The rows are copied before the first document is opened. Pointers from RigaGriglia would
  // dangle if an operation led to a reload, which replaces righe_.
  std::vector<RigaRiepilogo> documenti;
  for (const int riga : righe) documenti.push_back(*RigaGriglia(riga));
  int filconad = 0;
  for (const RigaRiepilogo& d : documenti) {
    if (operazione == 3) {
      const std::optional<Documento> doc = LeggiDocumento(tipo_, d.Anno, d.Bollettario, d.Numero);
      ElemElencoDoc* elenco = ElencoNumeriRiepilogo();
      ApriStampaDocumentiAnno(tipo_, d.Anno, d.Numero, 9, elenco, 6, doc ? &*doc : nullptr);
      LiberaLista(elenco);
      // FilconadCreati is read after each call and summed, so the message at the end depends on
      // the whole run and not on the last document.
      filconad += FilconadCreati;
    } else if (operazione == 2)
      ServiziRiepiloghi().ContabilizzaDocumento(tipo_, d.Anno, d.Bollettario, d.Numero);
    else
      ServiziRiepiloghi().ApriDocumento(tipo_, d.Anno, d.Bollettario, d.Numero);
  }
  // One reload at the end serves all the documents, and the row that was current before the first
  // of them is then selected again if the grid still has it.
  Button_RivisClick();
  if (corrente > 0 && corrente < JvSg1v->rowCount()) JvSg1v->setCurrentCell(corrente, 1);
  if (autoRiv) Timer_AutoRiv->start();
  if (operazione == 2) MostraTradotto(QStringLiteral("I documenti sono stati contabilizzati"));
  // Success is told only when files were written.
  if (operazione == 3 && filconad > 0)
    MostraTradotto(QStringLiteral("I \"Filconad\" sono stati creati"));
}

void TFormRiepil::Button_Nuovo2Click() {
  const bool autoRiv = Timer_AutoRiv->isActive();
  Timer_AutoRiv->stop();
  // The new document is not added by hand: the reload below moves the end of a limited range
  // forward to take in a new last number.
  ServiziRiepiloghi().NuovoDocumento(tipo_);
  // The new document enters the list when it lies in the range chosen.
  Button_RivisClick();
  if (autoRiv) Timer_AutoRiv->start();
}

void TFormRiepil::Button_EvClick() {
  // "tutti": the mark on every listed document.
  if (CheckBox_TrTutti->isChecked())
    CancellaTuttiRiepilogo(3);
  else
    ImpostaSegnoTrasferito(false, false);
}

// With the box for all documents ticked, the work goes to CancellaTuttiRiepilogo with code 2,
// where the other mark button passes 3; without it, the current row alone is changed.
void TFormRiepil::Button_TrClick() {
  if (CheckBox_TrTutti->isChecked())
    CancellaTuttiRiepilogo(2);
  else
    ImpostaSegnoTrasferito(true, false);
}

void TFormRiepil::Button_BloccaClick() {
  ImpostaSegnoTrasferito(false, true);
}

// Lets the user pick a processing type (true) or a phase (false) from a table and stores the
// number in the document's header. The phases depend on the type, so the header is read first in
// that case, while the type can be chosen without it.
void TFormRiepil::SceltaFase(bool tipoLavorazione) {
  const RigaRiepilogo* r = RigaGriglia(JvSg1v->currentRow());
  if (r == nullptr || r->Numero <= 0) return;
  const int anno = r->Anno, serie = r->Bollettario, numero = r->Numero;
  const SospensioneAutoRiv sospensione(Timer_AutoRiv);
  // The tables are named after the summary's type.
  QString scelta;
  if (tipoLavorazione) {
    // Table index -1 stands for the list of types; a phase table is named by the number of its
    // type instead. A document of type 4 is therefore offered the phases of table 4.
    ScegliDaTabella(QStringLiteral("Tipo di lavorazione del documento"),
                    QStringLiteral("Tipo di Lavorazione"), NomeTabellaFasi(tipo_, -1), scelta, 0, true,
                    true, false, QString());
  } else {
    // The phases offered are those of the processing type stored in the document (another
    // station may have changed it since the row was loaded); a document the user may not
    // open offers none.
    const std::optional<Documento> doc = LeggiDocumento(tipo_, anno, serie, numero);
    if (!doc) return;
    if (!AccessoDocumento(doc->Testata.REC)) {
      ErroreTradotto(QStringLiteral("Accesso al documento non autorizzato"));
      return;
    }
    // Taken from the header just read and not from the row's TipoLav, which may be older than the
    // file.
    const int tipoLav = doc->Testata.REC.TipoLavDoc;
    ScegliDaTabella(
        QStringLiteral("Fasi di lavorazione del documento(") + QString::number(tipoLav) + u')',
        QStringLiteral("Numero Fase"), NomeTabellaFasi(tipo_, tipoLav), scelta, 0, true, true, false,
        QString());
  }
  int valore = 0;
  // A table closed without a choice, or a choice that is not a number, changes nothing.
  if (!TabellaConfermata || !ValoreTabellaFasi(scelta, valore)) return;
  Rec_TestFatt2v salvata;
  // One function writes either field, since the conditional expression yields a reference to the
  // member chosen. It reports a change even for an equal value, so the header is saved in that
  // case as well.
  const auto cambia = [valore, tipoLavorazione](Rec_TestFatt2v& t) {
    (tipoLavorazione ? t.TipoLavDoc : t.NumFaseDoc) = static_cast<std::uint16_t>(valore);
    return true;
  };
  if (ModificaTestataRiepilogo(tipo_, anno, serie, numero, cambia, &salvata) == 1)
    AggiornaRigheDocumento(anno, serie, numero, salvata);
}

void TFormRiepil::Button_FasiaClick() {
  SceltaFase(true);
}

void TFormRiepil::Button_FasibClick() {
  SceltaFase(false);
}

// Sets or clears the end-of-phases flag according to CheckBox_Fine. The box gives the state wanted
// and is not a toggle, so pressing the button twice changes the document once.
void TFormRiepil::Button_FasicClick() {
  const RigaRiepilogo* r = RigaGriglia(JvSg1v->currentRow());
  if (r == nullptr) return;
  const int anno = r->Anno, serie = r->Bollettario, numero = r->Numero;
  const SospensioneAutoRiv sospensione(Timer_AutoRiv);
  const bool fine = CheckBox_Fine->isChecked();
  Rec_TestFatt2v salvata;
  const auto cambia = [fine](Rec_TestFatt2v& t) {
    // Reporting no change for a header already in the wanted state keeps the saved copy from being
    // used: the rows are updated just when the result is 1.
    if (t.FaseDocFineOk == fine) return false;
    t.FaseDocFineOk = fine;
    return true;
  };
  if (ModificaTestataRiepilogo(tipo_, anno, serie, numero, cambia, &salvata) == 1)
    AggiornaRigheDocumento(anno, serie, numero, salvata);
}

// The variant of RigaGriglia for callers that change the row. It gives null on the header, on
// filler rows and with no current row. The pointer goes into righe_ and is valid until the next
// load.
RigaRiepilogo* TFormRiepil::RigaCorrente() {
  const int riga = JvSg1v->currentRow();
  if (riga < 1 || riga > static_cast<int>(mostrate_.size())) return nullptr;
  return &righe_[static_cast<std::size_t>(mostrate_[static_cast<std::size_t>(riga - 1)])];
}

void TFormRiepil::RidisegnaGriglia() {
  JvSg1v->viewport()->update();
}

// Two steps lead from the grid to a row: grid row 1 is mostrate_[0], and that number is an index
// into righe_. With mostrate_ holding 2, 0, 1, grid row 1 shows righe_[2]. The header and the
// filler rows below the last document give null, so callers have to test the result.
const RigaRiepilogo* TFormRiepil::RigaGriglia(int riga) const {
  if (riga < 1 || riga > static_cast<int>(mostrate_.size())) return nullptr;
  return &righe_[static_cast<std::size_t>(mostrate_[static_cast<std::size_t>(riga - 1)])];
}

// Records when the header file of each book in the selection was last written, one entry per
// series and year; two series over three years give six. Timer_AutoRivTimer compares this map with
// the one kept from the last load. Without any series the map is empty and the comparison finds no
// change.
std::map<QString, QDateTime> TFormRiepil::TempiTestate() const {
  std::map<QString, QDateTime> tempi;
  for (const QChar lettera : scelta_.Bollettari)
    for (int anno = scelta_.AnnoDa; anno <= scelta_.AnnoA; ++anno) {
      // The letter becomes a series index from 0, so C gives 2, held between 0 and 11.
      const QString nome = NomeFileDoc(tipo_, anno, LimitaValore(lettera.unicode() - u'A', 0, 11),
                                       QStringLiteral("TST"), false);
      // A file that does not exist gives an invalid time. It equals itself at the next check, and
      // differs as soon as the file is created, which then counts as a change.
      tempi[nome] = QFileInfo(nome).lastModified();
    }
  return tempi;
}

// Loads the rows of the selection, orders them and shows them from scratch. Hidden rows and an
// order chosen by hand are lost, because mostrate_ is rebuilt. It expects colonne_ and the type's
// parameters to be up to date, which Button_RivisClick ensures through DecidiColonne.
void TFormRiepil::CaricaERiepiloga() {
  RisultatoCaricamento esito = CaricaRiepilogo(tipo_, modo_, scelta_, OpzioniRiep, soloConImposta_);
  // A document without tax offers the reload that leaves such documents out.
  if (esito.impostaZeroTrovata && Button_ImpDz->isHidden()) Button_ImpDz->show();
  // From here until mostrate_ is filled again, its indices belong to the old rows. Nothing in
  // between may read the grid's rows, and row pointers taken earlier are no longer valid.
  righe_ = std::move(esito.righe);
  // The automatic order runs descending with "Ordine inverso dei documenti"; without it the
  // loaded rows are only turned round (the VAT register keeps its own order).
  const bool inverso = CheckBox_OrInv->isChecked();
  if (OrdineRiepilogo > 0)
    OrdinaRighe(righe_, OrdineRiepilogo, inverso);
  else if (inverso && modo_ != RiepilogoRegistroIva)
    std::reverse(righe_.begin(), righe_.end());
  // Renewed at each load, so the timer measures against the files as this list has seen them and
  // does not reload again for the same change.
  tempiTestate_ = TempiTestate();
  documentiTrovati_ = esito.documentiTrovati;
  fileFE_ = esito.file;
  // Starts as the identity, 0, 1, 2 and so on: grid order equals load order until the user sorts,
  // reverses or hides.
  mostrate_.clear();
  mostrate_.reserve(righe_.size());
  for (std::size_t i = 0; i < righe_.size(); ++i) mostrate_.push_back(static_cast<int>(i));
  MostraRighe();
  // The warnings come last, when the list is already filled, so the user sees the rows they speak
  // about; several are joined into one message, one per line.
  if (!esito.avvisi.isEmpty()) Avvisa(esito.avvisi.join(u'\n'));
}

// The last row to measure is the number of documents shown and not the grid's row count, which
// includes the filler rows.
void TFormRiepil::AdattaLarghezzeColonne() {
  AdattaColonne(*JvSg1v, static_cast<int>(mostrate_.size()));
  AdattaColonne(*JvSg2, JvSg2->rowCount() - 1);
}

void TFormRiepil::MostraRighe() {
  platform::ModelloGriglia& m = JvSg1v->Modello();
  // Stays in force until the method returns and so covers the whole rebuild, including the totals
  // and the column visibility.
  platform::AggiornamentoGriglia aggiornamento(*JvSg1v);
  // The grid grows with the rows (one document may give several rows, one per VAT rate).
  const int righe = std::max(static_cast<int>(mostrate_.size()), 100) + 1;
  // The count and titles are set each time, since a reload may have decided other columns or
  // another order than the grid had.
  m.ImpostaColonne(colonne_.Conta());
  m.ImpostaRighe(righe);
  for (int c = 0; c < colonne_.Conta(); ++c) m.ImpostaCella(c, 0, colonne_.Intestazioni[c]);
  // The grid stores no copy of the data texts: it asks this function for them. i counts data rows
  // from 0, so i = 0 is grid row 1. Column 0 is answered first and numbers the filler rows too;
  // other cells are empty where no document stands. Because the function reads mostrate_ and
  // righe_ when called, changes there show up once the source is read again.
  m.ImpostaFonte(1, righe - 1, 0, [this](int colonna, int i) -> QString {
    if (colonna == 0) return InteroInTestoVuoto(i + 1);
    const RigaRiepilogo* r = RigaGriglia(i + 1);
    if (r == nullptr || colonna >= colonne_.Conta()) return QString();
    return TestoCellaRiepilogo(colonne_, colonne_.Tipi[static_cast<std::size_t>(colonna)], *r);
  });
  MostraTotali();
  // Comes after the columns were set and before the widths are fitted, so the hidden state is in
  // place when the grid is measured.
  MostraColonneVisibili();
  AdattaColonne(*JvSg1v, static_cast<int>(mostrate_.size()));
  // As in any list, a row is current: the first one when none was.
  if (JvSg1v->currentRow() < 1) JvSg1v->setCurrentCell(1, 1);
  // Called explicitly because the current cell may keep its position while another document has
  // moved into it, and in that case the grid emits no change signal.
  RigaAttivaCambiata();
}

// One letter per column in list order, S for shown and N for not shown. Three columns with the
// second unticked give "SNS". ColonnaVisibile reads the same form, as do the files of saved
// choices.
QString TFormRiepil::SpunteColonne() const {
  QString spunte;
  for (int i = 0; i < CheckListBox_Vis->count(); ++i)
    spunte += CheckListBox_Vis->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  return spunte;
}

// Applies the ticks to the grid by hiding columns, never by removing them, so positions in
// colonne_ stay equal to model columns and the sorting can use the current column directly.
void TFormRiepil::MostraColonneVisibili() {
  const QString spunte = SpunteColonne();
  // Column 0 is the vertical header of the view and not an ordinary column. It shows when it is
  // ticked in the list and the parameter that hides the first column is off.
  JvSg1v->verticalHeader()->setVisible(ColonnaVisibile(spunte, 0) && !CheckBox_elN->isChecked());
  const platform::ModelloGriglia& m = JvSg1v->Modello();
  // Starts at 1 because the header was handled above. ColonnaVista turns the model's column into
  // the view's, which differ by that header column.
  for (int c = 1; c < colonne_.Conta(); ++c)
    JvSg1v->setColumnHidden(m.ColonnaVista(c), !ColonnaVisibile(spunte, c));
}

void TFormRiepil::ImpostaSpunteColonne(const QString& spunte) {
  // Each setCheckState would otherwise emit itemChanged and redo the visibility of the whole grid;
  // with twenty columns that would mean up to twenty passes where the single call at the end is
  // enough.
  const QSignalBlocker blocco(CheckListBox_Vis);
  for (int i = 0; i < CheckListBox_Vis->count(); ++i)
    CheckListBox_Vis->item(i)->setCheckState(ColonnaVisibile(spunte, i) ? Qt::Checked
                                                                        : Qt::Unchecked);
  MostraColonneVisibili();
}

void TFormRiepil::Button_DefUtClick() {
  ImpostaSpunteColonne(LoadColAttive(NomeFileColonneDefault(NomeImpostazioni())));
}

void TFormRiepil::Button_SavUtClick() {
  const QString file = NomeFileColonneDefault(NomeImpostazioni());
  const QString spunte = SpunteColonne();
  // Every column shown is the set a missing file gives.
  // A default file that cannot be removed is written with every column instead.
  const bool tutte = !spunte.contains(u'N');
  // With every column ticked the file is removed, and if that works, or there was none, nothing is
  // written. A file that resists removal is overwritten with all columns. With some column
  // unticked the removal is not even tried, as the first condition settles it. A failed write
  // returns without the success message.
  if ((!tutte || (!QFile::remove(file) && QFile::exists(file))) && !SaveColAttive(spunte, file))
    return;
  MostraTradotto(QString::fromUtf8(
      "La sequenza delle colonne da visualizzare è stata salvata in quella di Default"));
}

void TFormRiepil::Button_AttUtClick() {
  if (CheckListBox_Vis->count() == 0) return;
  // The first item decides for the whole list: if it is ticked all are cleared, otherwise all are
  // ticked. A mixed list therefore becomes uniform at the first press.
  const Qt::CheckState nuovo =
      CheckListBox_Vis->item(0)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
  const QSignalBlocker blocco(CheckListBox_Vis);
  // The ticks change; the grid stays as it is until "Visualizza".
  for (int i = 0; i < CheckListBox_Vis->count(); ++i)
    CheckListBox_Vis->item(i)->setCheckState(nuovo);
}

// Gives the rows in the order shown and without the hidden ones. The pointers go into righe_, so
// the result is for immediate use and must not be kept across a reload.
std::vector<const RigaRiepilogo*> TFormRiepil::RigheMostrate() const {
  std::vector<const RigaRiepilogo*> righe;
  righe.reserve(mostrate_.size());
  for (const int i : mostrate_) righe.push_back(&righe_[static_cast<std::size_t>(i)]);
  return righe;
}

// Runs the ticked checks on the rows as shown, so hidden rows do not take part. The numbering is
// checked before the names, and both checks use the same list of rows.
void TFormRiepil::Button_CtrlClick() {
  const std::vector<const RigaRiepilogo*> righe = RigheMostrate();
  bool ok = true;
  if (CheckBox_CtrlNum->isChecked()) {
    // The state of the reverse-order box tells the check in which direction the numbers should
    // run. The function returns the message and sets ok, which chooses between an information and
    // a warning.
    const QString esito = ControllaNumerazione(colonne_, righe, CheckBox_OrInv->isChecked(), ok);
    ok ? MostraTradotto(esito) : Avvisa(esito);
  }
  if (CheckBox_CtrlNome->isChecked()) EseguiControlli(tipo_, modo_, colonne_, righe);
}

void TFormRiepil::AggiornaSuggerimentoCtrl() {
  const bool num = CheckBox_CtrlNum->isChecked(), nome = CheckBox_CtrlNome->isChecked();
  // With both boxes off there is nothing to check and the button is disabled; the hint below then
  // falls to the last text.
  Button_Ctrl->setEnabled(num || nome);
  const QString progressione = QStringLiteral(
      "il numero documento è strettamente progressivo cosi pure se la data è in progressione "
      "per tutti i documenti presenti nel riepilogo.");
  Button_Ctrl->setToolTip(
      num && nome ? QString::fromUtf8("Controlla se il nome è presente nell’anagrafica e se ") +
                        progressione
      : num       ? QStringLiteral("Controlla se ") + progressione
                  : QString::fromUtf8(
                        "Controlla se i Nominativi corrispondono a quelli presenti nell’anagrafica."));
}

// Gathers the choices of several pages into impostazioni_ and writes the file once, at the end.
// Values added to the settings have to be collected before that last call or they are not stored.
// An unset radio group gives -1, which is kept as 0.
void TFormRiepil::Button_Sav1Click() {
  impostazioni_.OrdinePersonalizzato = CheckBox_ClPers->isChecked();
  impostazioni_.NascondiPrimaColonna = CheckBox_elN->isChecked();
  impostazioni_.EvidenziaPec = CheckBox_EvPec->isChecked();
  impostazioni_.AnalisiDivisi = std::max(RadioGroup1->ItemIndex(), 0);
  impostazioni_.AnalisiValori = std::max(RadioGroup2->ItemIndex(), 0);
  RaccogliImpostazioniColonne();
  SalvaImpostazioniProvvigioni();
  SalvaImpostazioniRiepilogo(fileImpostazioni_, impostazioni_);
}

// Computes the totals of the rows shown and refreshes the labels, the running total, the line
// under the grid and the analysis. It must run after any change to mostrate_ or to the marks,
// because hidden rows do not count and the running total depends on the order.
void TFormRiepil::MostraTotali() {
  // The running residue follows the rows in the order shown.
  std::vector<RigaRiepilogo> inOrdine;
  inOrdine.reserve(mostrate_.size());
  for (const int i : mostrate_) inOrdine.push_back(righe_[static_cast<std::size_t>(i)]);
  // Works on copies laid out in display order. The function also fills Progressivo in them, and
  // the loop below carries that value back to the originals: inOrdine[k] belongs to
  // righe_[mostrate_[k]], so both sides use the same k.
  totali_ = CalcolaTotali(colonne_, inOrdine);
  for (std::size_t k = 0; k < mostrate_.size(); ++k)
    righe_[static_cast<std::size_t>(mostrate_[k])].Progressivo = inOrdine[k].Progressivo;
  // The running total has changed in the rows, and the grid reads them through its source, which
  // is told here to fetch the texts again.
  JvSg1v->Modello().RinnovaFonte();
  const TestiTotaliRiepilogo testi = CalcolaTestiTotali(colonne_, totali_);
  // The labels are looked for from the window downwards, and a missing one is skipped. Their
  // visibility was decided in the constructor from the columns; here the amounts change.
  for (const EtichettaTotali& e : kEtichetteTotali)
    if (auto* l = findChild<QLabel*>(QLatin1String(e.nome)))
      l->setText(TestoEtichetta(testi, QLatin1String(e.nome)));
  Label1->setText(testi.Label1);
  Label2->setText(testi.Label2);
  Label1->setVisible(testi.Label1Visibile);
  if (auto* l = findChild<QLabel*>(QStringLiteral("Label15"))) l->setVisible(testi.Label15Visibile);
  if (auto* l = findChild<QLabel*>(QStringLiteral("Label_TotPeso")))
    l->setText(testi.Label_TotPeso);
  if (auto* l = findChild<QLabel*>(QStringLiteral("Label_TotQtaConai")))
    l->setText(testi.Label_TotQtaConai);
  Label26a->setText(RigaTotali(colonne_, totali_, fileFE_));
  if (modo_ == RiepilogoElettronici || modo_ == RiepilogoContabilizzaFE)
    // Red when some e-invoice file was not found, blue otherwise.
    Label26a->setStyleSheet(fileFE_.mancanti > 0 ? QStringLiteral("color: #FF0000;")
                                                 : QStringLiteral("color: #0000FF;"));
  const AnalisiRiepilogo analisi = CalcolaAnalisi(totali_, std::max(RadioGroup1->ItemIndex(), 0),
                                                  std::max(RadioGroup2->ItemIndex(), 0));
  platform::ModelloGriglia& m3 = JvSg3->Modello();
  // One column more than the headings, for the captions in column 0. Four periods give five
  // columns, and the first period stands in column 1.
  m3.ImpostaColonne(static_cast<int>(analisi.Intestazioni.size()) + 1);
  for (int c = 0; c < analisi.Intestazioni.size(); ++c) {
    m3.ImpostaCella(c + 1, 0, analisi.Intestazioni[c]);
    // k runs over the three kinds of amount, and k + 1 is the grid row: 0 goes to the taxable row,
    // 1 to the tax and 2 to the document total, as captioned in the constructor.
    for (int k = 0; k < 3; ++k) m3.ImpostaCella(c + 1, k + 1, analisi.Valori[k][c]);
  }
  AdattaColonne(*JvSg3, 3);
  // Told after the page is filled, so the figures that could be computed are visible behind the
  // message.
  if (totali_.Errore) ErroreTradotto(QStringLiteral("Dati numerici errati"));
}

// Reads the selection again from the files and is the common end of the actions that may have
// changed documents. It replaces righe_ and mostrate_, so callers must not use a row pointer
// afterwards.
void TFormRiepil::Button_RivisClick() {
  // A document added meanwhile enters a range that ended at the book's last number: the book
  // the list ends with (the last year and series letter chosen).
  if (scelta_.ANumero < NessunLimiteRiepilogo) {
    const int serie = scelta_.Bollettari.isEmpty()
                          ? BollettarioCorrente(tipo_)
                          : IndiceBollettarioDaLettera(QString(scelta_.Bollettari.back()));
    const std::optional<int> prossimo = ProssimoNumeroDoc(tipo_, scelta_.AnnoA, serie);
    // ProssimoNumeroDoc gives the next free number, so the last one used is one less. With a range
    // ending at 120 and a next number of 123, the end becomes 122. The end never moves back, even
    // if the book has become shorter.
    if (prossimo && *prossimo - 1 > scelta_.ANumero) scelta_.ANumero = *prossimo - 1;
  }
  // The position is remembered, not the document: if rows were added or removed above it, another
  // document may become current.
  const int riga = JvSg1v->currentRow();
  // The agents' commission totals belong to the rows shown before: cleared with them.
  if (Label_TotProvvg1 != nullptr) Label_TotProvvg1->clear();
  if (Label_TotProvvg2 != nullptr) Label_TotProvvg2->clear();
  // Before the load, because the rows are read and shown for the columns decided here; the order
  // edited on the parameters page takes effect at this point.
  DecidiColonne();
  CaricaERiepiloga();
  if (riga > 0 && riga < JvSg1v->rowCount()) JvSg1v->setCurrentCell(riga, 1);
}

void TFormRiepil::Button_VisDocClick() {
  ApriDocumentoRiga(JvSg1v->currentRow());
}

// Opens the folder of the row's document, or the first file in it. The document is read from the
// store to find the folder, so a row whose document is gone or which the user may not access does
// nothing, without a message.
void TFormRiepil::ApriCartellaRiga(int riga, bool primoFile) {
  const RigaRiepilogo* r = RigaGriglia(riga);
  if (r == nullptr || r->Numero <= 0) return;
  // The folder is named after the row's document, from its printed number.
  const QString numero = TestoCellaRiepilogo(colonne_, ColonnaRiep::Numero, *r).trimmed();
  const SospensioneAutoRiv sospensione(Timer_AutoRiv);
  if (r->Anno <= 0) return;
  const std::optional<Documento> doc = LeggiDocumento(tipo_, r->Anno, r->Bollettario, r->Numero);
  if (!doc || !AccessoDocumento(doc->Testata.REC)) return;
  // The folder is described by the stored document, while the number passed along is the printed
  // one taken from the row's cell, without surrounding blanks.
  const DatiCartellaDocumento cartella = DatiCartellaDoc(*doc);
  if (primoFile)
    ApriPrimoFileArchiviato(cartella, numero);
  else
    EsploraCartellaArchiviati(cartella, numero);
}

void TFormRiepil::Button_CartClick() {
  ApriCartellaRiga(JvSg1v->currentRow(), false);
}

void TFormRiepil::AnteprimaFileFE() {
  const RigaRiepilogo* r = RigaGriglia(JvSg1v->currentRow());
  if (r == nullptr) return;
  // The viewer says when there is no file.
  VisualizzaFileFattura(PercorsoFileFERiga(colonne_, *r));
}

// Decides the action of a double click from the mode, the lower page in front and the radio
// buttons. The order of the tests is the priority: in the document modes the bank-receipt list
// comes first when it is in front in selection mode 2, then posting, preview, opening, and last
// the immediate output.
void TFormRiepil::JvSg1vDblClick(int riga) {
  const RigaRiepilogo* r = RigaGriglia(riga);
  if (r == nullptr || r->Numero <= 0) return;
  // The actions below work on the grid's current row, so the row clicked has to become current
  // first. The column is kept, but at least 1, because column 0 is the header of the view.
  if (riga != JvSg1v->currentRow()) JvSg1v->setCurrentCell(riga, std::max(JvSg1v->currentColumn(), 1));
  QWidget* davanti = PageControl2->currentWidget();
  const bool paginaRiBa =
      PagineIncassi != nullptr && davanti != nullptr && davanti == PagineIncassi->TabSheet5_RiBa_St;
  if (modo_ == RiepilogoDocumenti || modo_ == RiepilogoContabilizzaFE || modo_ == RiepilogoDatiPec) {
    // A choice counts just when its button is offered: the tests use isHidden, which tells whether
    // the button itself was hidden, while isVisible would also be false if a parent were not
    // shown. Opening doubles as the fallback when its own button is hidden.
    if (PagineIncassi != nullptr && PagineIncassi->TipoListaSelezione == 2 && paginaRiBa) {
      PagineIncassi->AggiungiRiBaClick();
    } else if (!RadioButton_2cCont->isHidden() && RadioButton_2cCont->isChecked()) {
      UscitaDocumentoRiga(5);
    } else if (!RadioButton_2cAnt->isHidden() && RadioButton_2cAnt->isChecked()) {
      AnteprimaFileFE();
    } else if (RadioButton_2cVis->isHidden() || RadioButton_2cVis->isChecked()) {
      // The document, or the first file of its folder when the type asks so.
      if (CartellaDocumentoOk && ApriPrimoFileCartella)
        ApriCartellaRiga(riga, true);
      else
        ApriDocumentoRiga(riga);
    } else {
      // Print, e-mail or certified mail at once, as chosen.
      UscitaDocumentoRiga(1, RadioButton_2cMail->isChecked()  ? 2
                             : RadioButton_2cPec->isChecked() ? 3
                                                              : 1);
    }
    return;
  }
  if (modo_ == RiepilogoElettronici) {
    // Repeats the action the summary was opened for. Code 2 is replaced by 8, the code that
    // Button_pec uses.
    EseguiAzioneRiepilogo(AzioneFE == 2 ? 8 : AzioneFE);
    return;
  }
  // Collections and payments: a document not yet collected or paid is registered, or added to
  // the list of the page in front.
  if ((tipo_ != 1 && tipo_ != 5) || PagineIncassi == nullptr ||
      !TestoCellaRiepilogo(colonne_, ColonnaRiep::Segno1, *r).isEmpty())
    return;
  // With the bank-receipt page in front the document is added to that list; otherwise the
  // multiple-collection page with its box ticked takes it, and in the remaining cases a single
  // collection is registered.
  if (paginaRiBa) {
    PagineIncassi->AggiungiRiBaClick();
    return;
  }
  // Both ask first whether a document not yet posted is to be posted.
  if (davanti != nullptr && davanti == PagineIncassi->TabSheet4_IncMult &&
      PagineIncassi->CheckBox1->isChecked())
    PagineIncassi->AggiungiIncasso();
  else
    PagineIncassi->RegistraIncassoRiga(false);
}

// Rows without a document number are ignored. The timer is stopped by hand and not through
// SospensioneAutoRiv, so that it starts again after the reload, as in the other actions that end
// with one.
void TFormRiepil::ApriDocumentoRiga(int riga) {
  const RigaRiepilogo* r = RigaGriglia(riga);
  if (r == nullptr || r->Numero <= 0) return;
  const bool autoRiv = Timer_AutoRiv->isActive();
  Timer_AutoRiv->stop();
  ServiziRiepiloghi().ApriDocumento(tipo_, r->Anno, r->Bollettario, r->Numero);
  // What the editor saved shows at once.
  Button_RivisClick();
  if (autoRiv) Timer_AutoRiv->start();
}

void TFormRiepil::Button_OrdClick() {
  // The found cell is remembered by position, so the mark is removed before the rows move under
  // it.
  EvidenziaCellaGrigliaJv(*JvSg1v, false, true);
  const int ultima = static_cast<int>(mostrate_.size());
  // With fewer than two documents there is no order to change, and without columns there is none
  // to sort by.
  if (ultima < 2 || colonne_.Conta() == 0) return;
  // The grid holds every column (those not shown are hidden), so its current column is the
  // full summary's column.
  const int colonna = std::clamp(JvSg1v->currentColumn(), 0, colonne_.Conta() - 1);
  // Column 0 is the row counter and is compared as a number without asking ConfrontoDi. The two
  // flags passed below follow from this value: number, date, or neither for text.
  const ConfrontoColonna confronto = colonna == 0
                                         ? ConfrontoColonna::Numero
                                         : ConfrontoDi(colonne_.Tipi[std::size_t(colonna)]);
  OrdinaGrigliaJv(*JvSg1v, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 0, 1,
                  ultima, 1, confronto == ConfrontoColonna::Numero ? 1 : 0,
                  confronto == ConfrontoColonna::Data ? 1 : 0, false);
  // A closed sorting dialog leaves grid and mostrate_ as they were; going on would rebuild the
  // list for nothing.
  if (!OrdinamentoGrigliaFatto) return;
  // The grid's rows moved together with the summary rows they read: the order shown follows.
  const platform::ModelloGriglia& m = JvSg1v->Modello();
  std::vector<int> nuove;
  nuove.reserve(mostrate_.size());
  for (int k = 1; k <= ultima; ++k) {
    // RigaFonte tells which source row grid row k reads after the sorting, counted from 0 in the
    // old order. With mostrate_ holding 4, 7, 9 and grid row 1 now reading source row 2, the new
    // list begins with 9.
    const int fonte = m.RigaFonte(k);
    if (fonte < 0 || fonte >= ultima) return MostraRighe();  // never: the rows sorted read it
    nuove.push_back(mostrate_[static_cast<std::size_t>(fonte)]);
  }
  // Replaced just when the new order is complete, since the loop reads the old one to the end. The
  // rebuild below installs the source again, so that grid row k reads source row k - 1 once more;
  // otherwise the sorting would be applied twice.
  mostrate_ = std::move(nuove);
  // The running total follows the new order; the grid reads the rows again.
  MostraRighe();
}

void TFormRiepil::Button_InvClick() {
  // The found cell would now mark another document.
  EvidenziaCellaGrigliaJv(*JvSg1v, false, true);
  // The indices are reversed and righe_ stays as loaded. Pressing the button twice gives the first
  // order back, and the running total is computed again in the new direction.
  std::reverse(mostrate_.begin(), mostrate_.end());
  MostraTotali();
  MostraColonneVisibili();
  // The current row now lists another document: its rows, note and commands follow.
  RigaAttivaCambiata();
}

// Takes the current row out of the list without touching the document. The totals leave it out
// from then on, and the next reload brings it back. The row below moves up and becomes the current
// one.
void TFormRiepil::Button_NascClick() {
  const int riga = JvSg1v->currentRow();
  if (riga < 1 || riga > static_cast<int>(mostrate_.size())) return;
  // The flag has to be set before the erase: afterwards the same position in mostrate_ belongs to
  // the next row.
  righe_[static_cast<std::size_t>(mostrate_[static_cast<std::size_t>(riga - 1)])].Nascosta = true;
  mostrate_.erase(mostrate_.begin() + (riga - 1));
  // The rows below move up: the found cell would mark another document.
  EvidenziaCellaGrigliaJv(*JvSg1v, false, true);
  MostraRighe();
}

// Hides the documents that are not selected. Rows without a document number stay, since the
// selection does not concern them. The remaining indices keep their order, and as with a single
// hidden row, a reload shows everything again.
void TFormRiepil::SoloSelezionati() {
  std::vector<int> restano;
  for (const int i : mostrate_) {
    RigaRiepilogo& r = righe_[static_cast<std::size_t>(i)];
    if (r.Numero > 0 && !r.Selezionata)
      r.Nascosta = true;
    else
      restano.push_back(i);
  }
  mostrate_ = std::move(restano);
  MostraRighe();
}

// The box is checked again at each interval, so a timer left running after the tick was removed
// stops itself. A reload happens when any file of the selection has a new time or has appeared;
// the reload records the new times.
void TFormRiepil::Timer_AutoRivTimer() {
  if (!CheckBox_AutoRiv->isChecked()) {
    Timer_AutoRiv->stop();
    return;
  }
  if (TempiTestate() != tempiTestate_) Button_RivisClick();
}

void TFormRiepil::Button_pecSdiClick() {
  // The list is built from the rows shown, in their order, so hidden rows and the user's sorting
  // are respected.
  QList<QStringList> elenco = ElencoRiepilogoPerPec(colonne_, righe_, mostrate_);
  // A download that reports false leaves the list as it is. After a successful one the reload
  // shows the new data, and the focus goes back to the grid so that the keyboard works there.
  if (!ScaricaDatiPecDaRiepilogo(elenco, anno_)) return;
  Button_RivisClick();
  JvSg1v->setFocus();
}

// Does the work that needs the window's real size, which is not known in the constructor. Three
// flags keep the geometry, the lower height and the automatic start to the first time, so hiding
// and showing the window again does not undo what the user has changed.
void TFormRiepil::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (!geometriaApplicata_) {
    // The size and place of the last closing, then the saved column widths (or fitted ones).
    geometriaApplicata_ = true;
    RipristinaGeometriaForm(*this);
    EvidenziaCellaGrigliaJv(*JvSg1v, false, true);
    if (modo_ != RiepilogoRegistroIva) {
      // Grids 0 and 2 are the list and the detail rows. Saved widths are loaded when there are
      // any; otherwise the grid is fitted at once.
      for (const int g : {0, 2})
        if (!LoadColJvSg(*GrigliaLarghezze(g), NomeLarghezze(g))) AdattaGrigliaOra(g);
    }
    // Setting the tick here must not count as a choice by the user; with the signals blocked, no
    // handler runs.
    const QSignalBlocker blocco(CheckBox_InSucc);
    CheckBox_InSucc->setChecked(OpzioniRiep.RicercheInSuccessione);
  }
  // After the geometry, because the height is limited by the window's height and by the
  // splitter's, both of which the restored size determines.
  if (!altezzaApplicata_ && modo_ != RiepilogoRegistroIva) {
    altezzaApplicata_ = true;
    ApplicaAltezzaPannelloInferiore();
  }
  // The exchange-system data summary starts the download by itself, and the electronic
  // documents' summary the export or import it was opened for, once, when the list has at
  // least one document with a date or a name and no further search follows.
  if (avvioAutomatico_ || OpzioniRiep.RicercheInSuccessione) return;
  // Set before the rows are examined, so an empty list uses up the automatic start as well:
  // documents that appear later do not set it off at another showing.
  avvioAutomatico_ = true;
  const bool righe = std::any_of(mostrate_.begin(), mostrate_.end(), [this](int i) {
    const RigaRiepilogo& r = righe_[static_cast<std::size_t>(i)];
    return r.Giorno > 0 || !r.Nome.trimmed().isEmpty();
  });
  if (!righe) return;
  QPushButton* avvio = nullptr;
  if (modo_ == RiepilogoDatiPec)
    avvio = Button_pecSdi;
  else if (modo_ == RiepilogoElettronici)
    avvio = SottoModoFE == 1   ? Button_Comm
            : SottoModoFE == 3 ? Button_InvArch
            : SottoModoFE == 2 ? Button_SdI
                               : nullptr;
  // The click is queued and runs once the event loop is free again, when the window is shown;
  // clicked directly, the action would open its dialogs inside the show event. A hidden button
  // means the action is not offered, so it is not started. With the button as context object, the
  // call is dropped if the button no longer exists.
  if (avvio != nullptr && !avvio->isHidden())
    QTimer::singleShot(0, avvio, [avvio] { avvio->click(); });
}

// --- Column order, column widths, the totals print choice and the window's place.

QString TFormRiepil::NomeImpostazioni() const {
  return NomeImpostazioniRiepilogo(fileImpostazioni_, modo_, AzioneFE, SottoModoFE);
}

void TFormRiepil::CreaControlliOrdineColonne(QWidget* parametri) {
  // What is printed under the summary: the choice of the last run, or that of the settings
  // file when the summary has one.
  CheckBox_StTot =
      CreaControllo<QCheckBox>(parametri, "CheckBox_StTot", QStringLiteral("Stampa Totali"));
  const TestiTotaliRiepilogo testi = CalcolaTestiTotali(colonne_, TotaliRiepilogo());
  RadioGroup_Tot = new platform::GruppoRadio(
      parametri, "RadioGroup_Tot", QStringLiteral("Stampare ..."),
      {QStringLiteral("riepilogo Totali"), QStringLiteral("solo Totale complessivo"),
       testi.VoceSoloTotale, QStringLiteral("elenco Totali")});
  // Two sources for the print choice: the values kept from the last run, replaced by the settings
  // when this kind of summary has settings and the file exists. Without the existence test the
  // initial values of impostazioni_ would override the last choice.
  bool stampa = RiepilogoStampaTotaliOk;
  int stampare = RiepilogoStampaTotali;
  if (modo_ != RiepilogoRegistroIva && modo_ != RiepilogoElettronici &&
      QFileInfo::exists(fileImpostazioni_)) {
    stampa = impostazioni_.StampaTotali;
    stampare = impostazioni_.StampareTotali;
  }
  CheckBox_StTot->setChecked(stampa);
  // The limits are those of the four items, 0 to 3.
  RadioGroup_Tot->ImpostaItemIndex(std::clamp(stampare, 0, 3));
  RadioGroup_Tot->setVisible(stampa);
  connect(CheckBox_StTot, &QCheckBox::toggled, this,
          [this](bool spuntata) { RadioGroup_Tot->setVisible(spuntata); });
  CheckBox_col = CreaControllo<QCheckBox>(
      parametri, "CheckBox_col", QStringLiteral("Modifica larghezza colonne in modo automatico"));
  connect(CheckBox_col, &QCheckBox::clicked, this, [this] {
    // Only the grids whose widths are not saved are fitted.
    for (const int g : {0, 2})
      if (MarcaColonne(*GrigliaLarghezze(g)) != 1) AdattaGrigliaOra(g);
  });

  // The column-order editor; StringGrid_Aus of the designed window is the list of the
  // headers in the default order, taken before any custom order applies.
  intestazioniPredefinite_ =
      ImpostaColonneRiepilogo(tipo_, modo_, OpzioniRiep.RiepIvaOk).Intestazioni;
  GroupBox_ClOrd = CreaControllo<QGroupBox>(
      parametri, "GroupBox_ClOrd",
      QString::fromUtf8(" Personalizza l’ordine delle colonne del riepilogo "));
  Panel_ClOrd = CreaControllo<QWidget>(GroupBox_ClOrd, "Panel_ClOrd");
  StringGrid_ClOrd = new platform::Griglia(Panel_ClOrd, "StringGrid_ClOrd", 2, 2, 1, 0);
  StringGrid_ClOrd->ImpostaSelezioneRiga(true);
  StringGrid_ClOrd->setMinimumHeight(160);
  Button_ClSu = CreaControllo<QPushButton>(Panel_ClOrd, "Button_ClSu", QStringLiteral("Su"));
  Button_ClGiu = CreaControllo<QPushButton>(Panel_ClOrd, "Button_ClGiu", QString::fromUtf8("Giù"));
  Button_ClDef =
      CreaControllo<QPushButton>(Panel_ClOrd, "Button_ClDef", QStringLiteral("Ripristina"));
  Button_Agg =
      CreaControllo<QPushButton>(Panel_ClOrd, "Button_Agg", QStringLiteral("Rivisualizza"));
  platform::LayoutFinestra(
      Panel_ClOrd, {StringGrid_ClOrd,
                    LayoutRiga({Button_ClSu, Button_ClGiu, Button_ClDef, Elastico{}, Button_Agg})});
  Panel_ClOrd->layout()->setContentsMargins(0, 0, 0, 0);
  platform::LayoutFinestra(GroupBox_ClOrd, {CheckBox_ClPers, Panel_ClOrd});
  // The grid is filled before its widths are fitted to the texts. The call also sets the state of
  // the up and down buttons, so they have to exist by now.
  ImpostaOrdineColonne(impostazioni_.OrdineColonne);
  AdattaLarghezzeEditorOrdine(*StringGrid_ClOrd);
  connect(Button_ClSu, &QPushButton::clicked, this, [this] { SpostaColonna(false); });
  connect(Button_ClGiu, &QPushButton::clicked, this, [this] { SpostaColonna(true); });
  // An empty order text stands for the default order, so the reset needs no list of its own.
  connect(Button_ClDef, &QPushButton::clicked, this, [this] { ImpostaOrdineColonne(QString()); });
  connect(Button_Agg, &QPushButton::clicked, this, &TFormRiepil::Button_AggClick);
  connect(StringGrid_ClOrd, &platform::Griglia::currentCellChanged, this,
          [this](int, int, int, int) { AggiornaEditorOrdine(); });
  connect(StringGrid_ClOrd, &QAbstractItemView::clicked, this, [this] { AggiornaEditorOrdine(); });
  // The commands are refreshed as well as the editor, because the custom order is part of the
  // state they are computed from.
  connect(CheckBox_ClPers, &QCheckBox::clicked, this, [this] {
    AggiornaEditorOrdine();
    AggiornaComandi();
  });
}

void TFormRiepil::AggiornaEditorOrdine() {
  Panel_ClOrd->setVisible(CheckBox_ClPers->isChecked());
  const int r = StringGrid_ClOrd->currentRow();
  // Row 0 is the header, so row 1 is the first column and cannot go further up; the next line does
  // the same for the last row. Without a current row both buttons are off.
  Button_ClSu->setEnabled(r > 1);
  Button_ClGiu->setEnabled(r >= 1 && r < StringGrid_ClOrd->rowCount() - 1);
}

void TFormRiepil::ImpostaOrdineColonne(const QString& testo) {
  impostazioni_.OrdineColonne = testo;
  RiempiEditorOrdineColonne(*StringGrid_ClOrd, intestazioniPredefinite_, testo);
  AggiornaEditorOrdine();
}

QString TFormRiepil::TestoOrdineColonne() const {
  return TestoEditorOrdineColonne(*StringGrid_ClOrd);
}

// Moves the row in the editor alone. The summary and impostazioni_ keep the old order until the
// redisplay or the save button reads the editor's text.
void TFormRiepil::SpostaColonna(bool giu) {
  SpostaRigaGriglia(*StringGrid_ClOrd, giu);
  AggiornaEditorOrdine();
}

void TFormRiepil::Button_AggClick() {
  // Must precede the reload, which takes the order from impostazioni_ and not from the editor
  // grid.
  impostazioni_.OrdineColonne = TestoOrdineColonne();
  // The reload decides the columns again, in the edited order while the custom order is
  // ticked; the column list keeps its ticks by position.
  Button_RivisClick();
  MostraColonneVisibili();
  if (QWidget* documenti = PageControl1->findChild<QWidget*>(QStringLiteral("TabSheet1"))) {
    const int indice = PageControl1->indexOf(documenti);
    // The documents page comes to the front so that the new order is seen, unless its tab is
    // hidden.
    if (indice >= 0 && PageControl1->isTabVisible(indice)) PageControl1->setCurrentIndex(indice);
  }
}

// Brings the print choice and the column order into impostazioni_ without writing the file;
// Button_Sav1Click does that afterwards.
void TFormRiepil::RaccogliImpostazioniColonne() {
  impostazioni_.StampaTotali = CheckBox_StTot->isChecked();
  impostazioni_.StampareTotali = std::max(RadioGroup_Tot->ItemIndex(), 0);
  impostazioni_.OrdineColonne = TestoOrdineColonne();
}

bool TFormRiepil::StampaTotaliScelta() const {
  return CheckBox_StTot->isChecked();
}

int TFormRiepil::StampareTotaliScelta() const {
  return std::max(RadioGroup_Tot->ItemIndex(), 0);
}

// Codes of the width commands: 0 the list, 1 the register's grid, 2 the detail rows; other values
// give the list. The register page exists in its own mode alone, so code 1 may give null and
// callers that can receive it have to test.
platform::Griglia* TFormRiepil::GrigliaLarghezze(int griglia) const {
  if (griglia == 1) {
    auto* registro = findChild<PaginaRegistroRiepilogo*>();
    return registro != nullptr ? registro->StringGrid3 : nullptr;
  }
  return griglia == 2 ? JvSg2 : JvSg1v;
}

// Uses the same codes as GrigliaLarghezze, and the two have to agree: a mismatch would store the
// widths of one grid under the name of another.
QString TFormRiepil::NomeLarghezze(int griglia) const {
  const QString nome = NomeImpostazioni();
  return griglia == 1   ? NomeImpostazioniRegistro(nome)
         : griglia == 2 ? NomeImpostazioniDettaglio(nome)
                        : nome;
}

// Fits the grid even when its widths are saved, which is what the menu commands ask for. For the
// list the last row measured is the last document, since filler rows have no text; the other grids
// are measured to their end.
void TFormRiepil::AdattaGrigliaOra(int griglia) {
  platform::Griglia* g = GrigliaLarghezze(griglia);
  if (g == nullptr) return;
  const int ultima = griglia == 0 ? static_cast<int>(RigheMostrate().size()) : g->rowCount() - 1;
  AdattaLarghezzeGriglia(*g, ultima, intestazioneConta_);
}

// The saved widths are dropped first, so that later loads may fit the grid again; fitting alone
// would last until the saved widths are loaded at the next opening.
void TFormRiepil::LarghezzaAutomatica(int griglia) {
  platform::Griglia* g = GrigliaLarghezze(griglia);
  if (g == nullptr) return;
  CancellaColJvSg(*g, NomeLarghezze(griglia));
  AdattaGrigliaOra(griglia);
}

void TFormRiepil::BloccaEMemorizza(int griglia) {
  platform::Griglia* g = GrigliaLarghezze(griglia);
  if (g == nullptr) return;
  SaveColJvSg(*g, NomeLarghezze(griglia));
}

// Unlike LarghezzaAutomatica this leaves the stored widths in place, so they return when the
// window is opened again.
void TFormRiepil::OttimizzaLarghezze(int griglia) {
  AdattaGrigliaOra(griglia);
}

void TFormRiepil::Button_OptColClick() {
  // Switches the flag that goes into the fitting as its last argument, so successive presses
  // alternate between two ways of measuring the same grids.
  intestazioneConta_ = !intestazioneConta_;
  if (modo_ == RiepilogoRegistroIva) {
    AdattaGrigliaOra(1);
  } else {
    AdattaGrigliaOra(0);
    AdattaGrigliaOra(2);
  }
}

// The three functions are matched by position: automatic, lock and store, optimise. The code is
// captured by value, so each menu keeps working on its own grid.
void TFormRiepil::AggiungiMenuLarghezze(QMenu* menu, int griglia) {
  AggiungiMenuLarghezzeColonne(menu, griglia,
                               {[this, griglia] { LarghezzaAutomatica(griglia); },
                                [this, griglia] { BloccaEMemorizza(griglia); },
                                [this, griglia] { OttimizzaLarghezze(griglia); }});
}

// Accepting and rejecting a QDialog both pass through done, which makes it the one place to keep
// the geometry and the print choice. The timer stops first, so no reload starts while the window
// closes; the base class comes last because it ends the modal run.
void TFormRiepil::done(int esito) {
  Timer_AutoRiv->stop();
  SalvaGeometriaForm(*this);
  // The print choice is kept for the next summary.
  RiepilogoStampaTotaliOk = CheckBox_StTot->isChecked();
  RiepilogoStampaTotali = std::max(RadioGroup_Tot->ItemIndex(), 0);
  QDialog::done(esito);
}

// Shows one summary and returns when it is closed. The rows are loaded before the window appears,
// so documentiTrovati tells the result of that first load and not of later refreshes. The window
// is a local object, which still exists after closing, and its lower height can therefore be read
// at the end.
void MostraRiepilogo(int tipo, int modo, const SceltaRiepilogo& scelta, bool& documentiTrovati) {
  TFormRiepil finestra(tipo, modo, scelta);
  finestra.CaricaERiepiloga();
  finestra.FiltroConai();
  documentiTrovati = finestra.DocumentiTrovati();
  platform::MostraModale(finestra);
  // The height of the lower pages for the next run (the register has none).
  if (modo != RiepilogoRegistroIva) RiepilogoAltezzaDocumenti = finestra.AltezzaPannelloInferiore();
}

// The special summaries read the documents of the selection themselves: the detail rows
// ("Dettaglio documento", "Margine e Ricarico") or the summary by category.
namespace {
// The list of documents is built here, lent to the summary that shows it and freed when that
// returns. An empty selection gives a null list, which is reported through documentiTrovati; the
// caller uses that to decide whether to ask again.
void MostraRiepilogoParticolare(int tipo, const SceltaRiepilogo& scelta, bool& documentiTrovati) {
  ElemElencoDoc* lista = ElencoDocumentiRiepilogo(tipo, scelta, OpzioniRiep);
  documentiTrovati = lista != nullptr;
  if (scelta.Dettaglio)
    ApriRiepilogoDettaglio(tipo, lista, scelta.TestoRicerca, scelta.Bollettari, scelta.AnnoDa,
                           scelta.AnnoA, scelta.CampiRicerca, scelta.NoteCredito,
                           scelta.FattureElettroniche, scelta.FaseTipo, scelta.FaseNumero,
                           scelta.FasiConcluse);
  else
    RiepilogoPerCategoria(tipo, lista);
  LiberaLista(lista);
}
}  // namespace

// Entry point for a summary of one document type. Both checks come before anything is changed, so
// an early return has nothing to put back. Everything after them changes shared state, the current
// series and possibly the year format, so the loop is left with break and the restoring lines at
// the end are reached on each way out.
void ApriRiepilogo(int tipoDocumento, int modo) {
  const int modulo = modo == RiepilogoIncassi ? 8 : ModuloAccessoDocumento(tipoDocumento);
  if (!ControllaAccesso(modulo, false, true)) return;
  if (!ControllaArchivioEsiste(4)) return;
  // The summary works on its type, from the working year; the type's current series it
  // chooses on the way is given back at the end (the editor may hold a document of that type).
  int anno = AnnoAttivo;
  // Remembered before the dialog runs, because the choice made there and the end of each round
  // change the type's current series.
  const int serieIniziale = BollettarioCorrente(tipoDocumento);
  // The exchange-system data carry four-digit years: the summary with them shows dates so
  // for the whole run, and the setting comes back at its end.
  const bool annoDueCifre = AnnoDueCifreOk;
  if (modo == RiepilogoElettronici && SottoModoFE == 2) AnnoDueCifreOk = false;
  // A loop that comes back to the dialog always passes through it, so it ends when the user
  // cancels (a search that finds nothing, "Ripeti" and "Più ricerche in successione" bring
  // the dialog back).
  // The dialog shows whether the previous run repeated and clears the flag itself.
  for (;;) {
    // The range size and the initial states the dialog proposes are this type's.
    CaricaParametriTipoRiepilogo(tipoDocumento, BollettarioCorrente(tipoDocumento));
    SceltaRiepilogo scelta;
    bool trovati = true;
    // Cancelling leaves through break and not return, so that the year format and the series are
    // still restored.
    if (!ChiediDatiRiepilogo(tipoDocumento, anno, modo, scelta)) break;
    if (scelta.Dettaglio || scelta.PerCategoria)
      MostraRiepilogoParticolare(tipoDocumento, scelta, trovati);
    else
      MostraRiepilogo(tipoDocumento, modo, scelta, trovati);
    // The next choice starts from the book the list ended with: its last year and series.
    anno = scelta.AnnoA;
    // Turns the last letter chosen back into a series index. It needs at least one series in the
    // selection, as a confirmed dialog has to provide.
    ImpostaBollettario(tipoDocumento,
                       IndiceBollettarioDaLettera(QString(scelta.Bollettari.back())));
    // Ends the loop unless the user asked to repeat or a text search found nothing. A search for a
    // name without result brings the dialog back, while an empty range without a search text ends
    // the run, and so does a search that found documents.
    if (!OpzioniRiep.RicercheInSuccessione && (trovati || scelta.TestoRicerca.trimmed().isEmpty()))
      break;
  }
  AnnoDueCifreOk = annoDueCifre;
  ImpostaBollettario(tipoDocumento, serieIniziale);
}

}  // namespace qo
