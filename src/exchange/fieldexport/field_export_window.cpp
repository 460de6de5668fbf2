/*
 * Shows one export's layout in a tabbed window and carries the user's edits back to the engine.
 * The data lives in the engine and the grids are copies of it: LeggiInMotore takes the widgets
 * into the engine, the Riempi methods write the engine back to the widgets, and most button
 * handlers go read, engine call, refill in that order. A single cell edit takes a shorter path
 * through CellaModificata, which lets the engine complete the row at once. The pages of the source
 * tables are built apart, by CreaPagineTabelle, from the tables the engine has by then. The flag
 * riempimento_ marks writes made by the program, so that they are not taken for edits.
 */
#include "exchange/fieldexport/field_export_window.h"

#include "exchange/export_file_choice.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/tools/rounding_choice_window.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/colours.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/dialogs/choice_dialogs.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace qo {

using platform::CreaControllo;

namespace {

// The titles stand in the order of RigaRiepilogoCampi::Celle and must stay 14,
// ColonneRiepilogoCampi, since RiempiRiepilogo pairs titles and cells by index alone.
QStringList fwTitoliRiepilogo(const EsportazioneCampi& m) {
  const bool web = m.variante == VarianteCampi::WebShop;
  QString campo = QStringLiteral("Campo");
  // The web shop has just the registry table and the constants, so the source column can name both
  // captions: "Articoli" and "Costanti" would give "Campo Articoli/Costanti". A table not yet set
  // up leaves its part empty.
  if (web) {
    const TabellaCampi* t4 = m.Tabella(TabellaCampiArchivio);
    const TabellaCampi* t5 = m.Tabella(TabellaCostanti);
    campo = QStringLiteral("Campo ") + (t4 ? t4->titolo : QString()) + QLatin1Char('/') +
            (t5 ? t5->titolo : QString());
  }
  return {QStringLiteral("N."),
          QStringLiteral("Pos"),
          web ? QStringLiteral("Nome Campo Specifiche") : QStringLiteral("Nome"),
          campo,
          QStringLiteral("Tabella"),
          QStringLiteral("Riga"),
          web ? QStringLiteral("Exp S/N/V") : QStringLiteral("Exp S/N"),
          QStringLiteral("Lungh"),
          QStringLiteral("Prefisso"),
          QStringLiteral("Suffisso"),
          QStringLiteral("Tp1"),
          QStringLiteral("Tp2"),
          QStringLiteral("Allinea"),
          QStringLiteral("Riempi")};
}

}  // namespace

// Builds the three pages that do not depend on the source tables and connects the buttons. The
// engine cannot be copied, as it holds unique_ptr members, so motore_ refers to the caller's
// object, which must outlive the window.
FinestraCampi::FinestraCampi(QWidget* genitore, const char* nome, const QString& caption,
                             EsportazioneCampi& motore, const QString& chiave,
                             const QString& fileUltima)
    : FinestraModale(genitore, nome, caption),
      motore_(motore),
      chiave_(chiave),
      fileUltima_(fileUltima) {
  Panel1 = CreaControllo<QWidget>(this, "Panel1");
  BitBtn1 = CreaControllo<QPushButton>(Panel1, "BitBtn1", QStringLiteral("Chiudi"));
  BitBtn2 = CreaControllo<QPushButton>(Panel1, "BitBtn2", QStringLiteral("Esporta"));
  Button_ConNome =
      CreaControllo<QPushButton>(Panel1, "Button_ConNome", QStringLiteral("...con Nome"));
  Button_Leggi = CreaControllo<QPushButton>(Panel1, "Button_Leggi", QStringLiteral("Leggi"));
  Button_Salva = CreaControllo<QPushButton>(Panel1, "Button_Salva", QStringLiteral("Salva"));
  Button_Azzera = CreaControllo<QPushButton>(Panel1, "Button_Azzera", QStringLiteral("Azzera"));
  Button_CancRiga =
      CreaControllo<QPushButton>(Panel1, "Button_CancRiga", QStringLiteral("Cancella riga"));
  Button_Allinea = CreaControllo<QPushButton>(Panel1, "Button_Allinea", QStringLiteral("Allinea"));
  Button_TipoDato =
      CreaControllo<QPushButton>(Panel1, "Button_TipoDato", QStringLiteral("Tipo Dato"));
  Button_Trasf = CreaControllo<QPushButton>(Panel1, "Button_Trasf", QStringLiteral("Trasforma"));
  Button_OptCol = CreaControllo<QPushButton>(Panel1, "Button_OptCol", QStringLiteral("Colonne"));
  Button_ApriPdf = CreaControllo<QPushButton>(Panel1, "Button_ApriPdf", QStringLiteral("Cartella"));
  Label_nf = CreaControllo<QLabel>(Panel1, "Label_nf");
  platform::LayoutFinestra(
      Panel1, {platform::LayoutRiga({BitBtn1, BitBtn2, Button_ConNome, Button_Leggi, Button_Salva,
                                     Button_Azzera, Button_CancRiga, Button_Allinea,
                                     Button_TipoDato, Button_Trasf, Button_OptCol, Button_ApriPdf,
                                     Label_nf, platform::Elastico{}})});
  ImpostaPannello(Panel1);

  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  // "Parametri".
  TabSheet_Par = CreaControllo<QWidget>(PageControl1, "TabSheet_Par");
  const PulsantiScelta scelte =
      CreaControlliFileTesto(TabSheet_Par, "Button_Sfoglia", "Button_Cartella", false);
  Button_Sfoglia = scelte.file;
  Button_Cartella = scelte.cartella;
  RadioGroup_Cat = new platform::GruppoRadio(
      TabSheet_Par, "RadioGroup_Cat", QStringLiteral("Categorie :  esportare ..."),
      {QStringLiteral("solo il Numero"), QStringLiteral("solo la Descrizione"),
       QStringLiteral("il Numero e la Descrizione")});
  auto* parametri = platform::LayoutRiga(
      {platform::LayoutColonna({Label1, platform::LayoutRiga({Edit1, Button_Sfoglia}), Label2,
                                platform::LayoutRiga({Edit2, Button_Cartella}), CheckBox_ExpStd,
                                RadioGroup1_Tp, RadioGroup2_Qu, platform::Elastico{}}),
       platform::LayoutColonna({RadioGroup3_Del, RadioGroup5_Nm, RadioGroup_Cat, CheckBox2,
                                CheckBox1, platform::Elastico{}})});
  LayoutPaginaScorrevole(TabSheet_Par, parametri);
  PageControl1->addTab(TabSheet_Par, QStringLiteral("Parametri"));

  // "Specifiche".
  TabSheet_Spec = CreaControllo<QWidget>(PageControl1, "TabSheet_Spec");
  // 30 rows match the size PreparaTabelle gives the specifications list; RiempiSpecifiche fits the
  // grid to the list afterwards.
  StringGrid7_Spec =
      new platform::Griglia(TabSheet_Spec, "StringGrid7_Spec", ColonneSpecifiche, 30, 1, 0);
  StringGrid7_Spec->ImpostaModifica(true);
  CheckBox_ImpSpec = CreaControllo<QCheckBox>(TabSheet_Spec, "CheckBox_ImpSpec",
                                              QStringLiteral("Importa file specifiche"));
  CheckBox_SpCli = CreaControllo<QCheckBox>(TabSheet_Spec, "CheckBox_SpCli",
                                            QStringLiteral("Visualizza anche nelle altre schede"));
  GroupBox_Imp = CreaControllo<QGroupBox>(TabSheet_Spec, "GroupBox_Imp");
  Memo_Spec = CreaControllo<QPlainTextEdit>(GroupBox_Imp, "Memo_Spec");
  Button_LeggiSpec = CreaControllo<QPushButton>(GroupBox_Imp, "Button_LeggiSpec",
                                                QStringLiteral("Leggi da disco"));
  Button_Incolla =
      CreaControllo<QPushButton>(GroupBox_Imp, "Button_Incolla", QStringLiteral("Incolla"));
  Button_CancMemo =
      CreaControllo<QPushButton>(GroupBox_Imp, "Button_CancMemo", QStringLiteral("Cancella"));
  Button_Importa =
      CreaControllo<QPushButton>(GroupBox_Imp, "Button_Importa", QStringLiteral("Importa"));
  RadioGroup3sp = new platform::GruppoRadio(GroupBox_Imp, "RadioGroup3sp",
                                            QStringLiteral("Delimitatore di campo"),
                                            VociDelimitatoreEsportazione, 3);
  RadioGroup2sp = new platform::GruppoRadio(GroupBox_Imp, "RadioGroup2sp",
                                            QStringLiteral("Qualificatore di testo"),
                                            VociQualificatoreEsportazione, 3);
  RadioGroup1_ImpCol = new platform::GruppoRadio(
      GroupBox_Imp, "RadioGroup1_ImpCol", QStringLiteral("Importa le colonne"),
      {QStringLiteral("nome"), QStringLiteral("esempio"), QStringLiteral("entrambi")}, 3);
  platform::LayoutFinestra(GroupBox_Imp,
                           {Memo_Spec,
                            platform::LayoutRiga({Button_LeggiSpec, Button_Incolla, Button_CancMemo,
                                                  Button_Importa, platform::Elastico{}}),
                            RadioGroup3sp, RadioGroup2sp, RadioGroup1_ImpCol});
  Button_AzzeraSpec = CreaControllo<QPushButton>(TabSheet_Spec, "Button_AzzeraSpec",
                                                 QStringLiteral("Azzera Tabella"));
  Button_AggRighe = CreaControllo<QPushButton>(TabSheet_Spec, "Button_AggRighe",
                                               QStringLiteral("Aggiungi righe"));
  auto* specifiche = platform::LayoutRiga(
      {platform::LayoutColonna(
           {StringGrid7_Spec,
            platform::LayoutRiga({Button_AzzeraSpec, Button_AggRighe, platform::Elastico{}})}),
       platform::LayoutColonna({CheckBox_SpCli, CheckBox_ImpSpec, GroupBox_Imp})});
  platform::LayoutFinestra(TabSheet_Spec, {specifiche});
  PageControl1->addTab(TabSheet_Spec, QStringLiteral("Specifiche"));
  // The import box starts unticked and its toggled signal comes only with a change, so the group
  // it controls has to be hidden here once.
  GroupBox_Imp->setVisible(false);

  // "Riepilogo".
  TabSheet_Riep = CreaControllo<QWidget>(PageControl1, "TabSheet_Riep");
  StringGrid6_Riep =
      new platform::Griglia(TabSheet_Riep, "StringGrid6_Riep", ColonneRiepilogoCampi, 2, 1, 0);
  platform::LayoutFinestra(TabSheet_Riep, {StringGrid6_Riep});

  platform::LayoutFinestra(this, {Panel1, PageControl1});
  resize(1200, 720);
  MantieniGeometria();

  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  // The export works from the engine's settings and tables, so the widgets are read into it first;
  // without that, choices just made on the page "Parametri" would not count.
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    LeggiInMotore();
    Esporta();
  });
  connect(Button_ConNome, &QPushButton::clicked, this, &FinestraCampi::Button_ConNomeClick);
  connect(Button_Leggi, &QPushButton::clicked, this, &FinestraCampi::Button_LeggiClick);
  connect(Button_Salva, &QPushButton::clicked, this, &FinestraCampi::Button_SalvaClick);
  connect(Button_Azzera, &QPushButton::clicked, this, &FinestraCampi::Button_AzzeraClick);
  connect(Button_CancRiga, &QPushButton::clicked, this, &FinestraCampi::Button_CancRigaClick);
  connect(Button_Allinea, &QPushButton::clicked, this, &FinestraCampi::Button_AllineaClick);
  connect(Button_TipoDato, &QPushButton::clicked, this, &FinestraCampi::Button_TipoDatoClick);
  connect(Button_Trasf, &QPushButton::clicked, this, &FinestraCampi::Button_TrasfClick);
  connect(Button_OptCol, &QPushButton::clicked, this, &FinestraCampi::Button_OptColClick);
  connect(Button_ApriPdf, &QPushButton::clicked, this, &FinestraCampi::Button_ApriPdfClick);
  connect(Button_Sfoglia, &QPushButton::clicked, this, &FinestraCampi::Button_SfogliaClick);
  connect(Button_Cartella, &QPushButton::clicked, this, &FinestraCampi::Button_CartellaClick);
  connect(Button_Importa, &QPushButton::clicked, this, &FinestraCampi::Button_ImportaClick);
  connect(CheckBox_ImpSpec, &QCheckBox::toggled, GroupBox_Imp, &QWidget::setVisible);
  // Only the memo is filled here, and only when the file could be read, so a cancelled choice or a
  // failed read keeps the text already there. The engine sees the new text at the next
  // LeggiInMotore.
  connect(Button_LeggiSpec, &QPushButton::clicked, this, [this] {
    const QString file = platform::Porta().ScegliFileDaAprire(
        QStringLiteral("Seleziona file contenente le specifiche"), CartellaScambio(),
        FiltroFileEsportazione);
    if (file.isEmpty()) return;
    QStringList righe;
    if (platform::LeggiRigheTesto(file, righe))
      Memo_Spec->setPlainText(righe.join(QLatin1Char('\n')));
  });
  connect(Button_Incolla, &QPushButton::clicked, this,
          [this] { Memo_Spec->setPlainText(QApplication::clipboard()->text()); });
  connect(Button_CancMemo, &QPushButton::clicked, Memo_Spec, &QPlainTextEdit::clear);
  // Clears names and examples but keeps the titles in row 0 and the numbers in column 0. The read
  // beforehand has rebuilt each data row with three cells, which the direct indexing needs.
  connect(Button_AzzeraSpec, &QPushButton::clicked, this, [this] {
    LeggiInMotore();
    for (int r = 1; r < static_cast<int>(motore_.specifiche.size()); ++r)
      for (int c = 1; c < ColonneSpecifiche; ++c) motore_.specifiche[r][c].clear();
    RiempiSpecifiche();
  });
  // The size counts the title row, so the next free index is also the next position: a list of 30
  // rows ends at position 29 and gets 30 to 59. Reading first keeps the names typed so far, since
  // the refill overwrites the grid.
  connect(Button_AggRighe, &QPushButton::clicked, this, [this] {
    LeggiInMotore();
    const int n = static_cast<int>(motore_.specifiche.size());
    for (int r = n; r < n + 30; ++r)
      motore_.specifiche.push_back({QString::number(r), QString(), QString()});
    RiempiSpecifiche();
  });
  // The copies beside the source tables show with the tick; each page's "Nascondi" box takes
  // the opposite and hides its copy again.
  connect(CheckBox_SpCli, &QCheckBox::toggled, this, [this](bool vedi) {
    if (vedi) RiempiSpecifiche();
    for (auto& [n, casella] : caselleNascondi) casella->setChecked(!vedi);
  });
  for (auto* g : {RadioGroup1_Tp, RadioGroup3_Del, RadioGroup2_Qu})
    connect(g, &platform::GruppoRadio::Cliccato, this, &FinestraCampi::AggiornaVisibilita);
  connect(CheckBox_ExpStd, &QCheckBox::toggled, this, &FinestraCampi::AggiornaVisibilita);
  // The summary is derived data, so it is rebuilt from freshly read tables each time its page is
  // entered, and the rebuild may report conflicts or gaps. The page is recognised by its widget
  // because its index moves when the table pages are added.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
    if (PageControl1->currentWidget() == TabSheet_Riep) {
      LeggiInMotore();
      motore_.CostruisciRiepilogoCampi();
      RiempiRiepilogo();
    }
    AggiornaPulsantiCella();
  });
  // No source grid exists yet, so this first call hides the buttons that act on a cell.
  AggiornaPulsantiCella();
}

// Adds one page for each source table of the engine, which must have its tables and captions
// ready. Meant to run once: a second call would add another set of pages and replace the grids
// held in the maps.
void FinestraCampi::CreaPagineTabelle() {
  const int riepilogo = PageControl1->indexOf(TabSheet_Riep);
  // removeTab takes the page out without deleting its widget. It is added again at the end, so the
  // summary stays the last tab after the table pages.
  if (riepilogo >= 0) PageControl1->removeTab(riepilogo);
  static const char* nomiGriglie[] = {"",
                                      "StringGrid1_Tst",
                                      "StringGrid2_Agg",
                                      "StringGrid3_Tot",
                                      "StringGrid4_Cli",
                                      "StringGrid5_Cos"};
  static const char* nomiCopie[] = {"",
                                    "StringGrid_SpTst",
                                    "StringGrid_SpAgg",
                                    "StringGrid_SpTot",
                                    "StringGrid_SpCli",
                                    "StringGrid_SpCos"};
  for (const TabellaCampi& t : motore_.tabelle) {
    // The table number indexes the two name arrays, whose entry 0 is a filler, so a number outside
    // 1 to 5 must not get past this point.
    if (t.numero < 1 || t.numero > 5) continue;
    auto* pagina = new QWidget(PageControl1);
    pagina->setObjectName(QStringLiteral("TabSheet_T%1").arg(t.numero));
    // At least two rows, the titles and one data row, even for a table that holds its titles
    // alone. Such an extra row has no counterpart in the engine, and LeggiInMotore and
    // CellaModificata both leave it out.
    auto* g = new platform::Griglia(pagina, nomiGriglie[t.numero], ColonneTabellaCampi,
                                    std::max(t.Righe(), 2), 1, 0);
    g->ImpostaModifica(true);
    // Fixed cells and the current cell keep the grid's own look. For the rest the column's
    // brightness change is applied on top of the row's base colour, so the alternating stripes
    // still show in the marked columns. The colours are numbers in BGR order until ColoreDaBgr
    // converts them.
    g->ColoraCella = [](int colonna, int riga, platform::AspettoCella& a) {
      if (a.fissa || a.corrente) return;
      int base = riga % 2 == 0 ? ColoreRigheAlterne : 0xFFFFFF;
      if (colonna == CampiColNome) base = CambiaLuminosita(base, -6);
      if (colonna == CampiColPosizione || colonna == CampiColPrefisso ||
          colonna == CampiColSuffisso)
        base = CambiaLuminosita(base, -12);
      a.sfondo = platform::ColoreDaBgr(base);
      a.neretto = colonna == CampiColPosizione || colonna == CampiColLunghezza;
      if (colonna == CampiColPosizione || colonna == CampiColEsporta)
        a.testo = QColor(Qt::red);
      else if (colonna == CampiColPrefisso)
        a.testo = QColor(0, 0, 128);
      else if (colonna == CampiColSuffisso)
        a.testo = QColor(128, 0, 0);
      else
        a.testo = QColor(Qt::black);
    };
    auto* copia = new platform::Griglia(pagina, nomiCopie[t.numero], ColonneSpecifiche, 2, 1, 0);
    // Hidden to agree with the box ticked below: that tick is set before its signal is connected,
    // so it does not hide the copy by itself.
    copia->setVisible(false);
    copia->setMaximumWidth(320);
    auto* nascondi = CreaControllo<QCheckBox>(
        pagina, QStringLiteral("CheckBox_Nasc%1").arg(t.numero).toLatin1().constData(),
        QStringLiteral("Nascondi"));
    nascondi->setChecked(true);
    caselleNascondi[t.numero] = nascondi;
    connect(nascondi, &QCheckBox::toggled, copia, [copia](bool no) { copia->setVisible(!no); });
    griglie[t.numero] = g;
    copieSpecifiche[t.numero] = copia;
    // Only the constants page gets the insert button, which works on the row selected in the copy
    // of the specifications beside it.
    if (t.Costanti()) {
      Button_InsCost = CreaControllo<QPushButton>(
          pagina, "Button_InsCost", QStringLiteral("Inserisci nella Tabella Costanti"));
      connect(Button_InsCost, &QPushButton::clicked, this, &FinestraCampi::Button_InsCostClick);
      platform::LayoutFinestra(
          pagina,
          {platform::LayoutRiga({g, platform::LayoutColonna({nascondi, copia, Button_InsCost})})});
    } else {
      platform::LayoutFinestra(
          pagina, {platform::LayoutRiga({g, platform::LayoutColonna({nascondi, copia})})});
    }
    PageControl1->addTab(pagina, t.titolo);
    // The handlers outlive this loop, so they capture the number by value and not the reference t.
    // CellaCambiata passes row before column, the reverse of the grid's Cella(column, row).
    const int numero = t.numero;
    connect(&g->Modello(), &platform::ModelloGriglia::CellaCambiata, this,
            [this, numero](int riga, int colonna) { CellaModificata(numero, riga, colonna); });
    connect(g, &platform::Griglia::currentCellChanged, this, [this] { AggiornaPulsantiCella(); });
  }
  PageControl1->addTab(TabSheet_Riep, QStringLiteral("Riepilogo"));
}

// Covers the source grids and their copies through the maps, so CreaPagineTabelle has to come
// first; grids created later would not get this look.
void FinestraCampi::FormShow() {
  ImpostaAspettoGriglia(*StringGrid7_Spec);
  ImpostaAspettoGriglia(*StringGrid6_Riep);
  for (auto& [n, g] : griglie) ImpostaAspettoGriglia(*g);
  for (auto& [n, g] : copieSpecifiche) ImpostaAspettoGriglia(*g);
}

// Copies a whole table to its grid, titles and row numbers included. A number with no grid or no
// table is ignored.
void FinestraCampi::RiempiGriglia(int tabella) {
  auto it = griglie.find(tabella);
  const TabellaCampi* t = motore_.Tabella(tabella);
  if (it == griglie.end() || !t) return;
  platform::Griglia& g = *it->second;
  // Each ImpostaCella may signal a change, and CellaModificata would then store and complete the
  // cell as if the user had typed it. The flag stops that until the fill is over.
  riempimento_ = true;
  g.setRowCount(std::max(t->Righe(), 2));
  g.Modello().SospendiAggiornamenti();
  for (int r = 0; r < t->Righe(); ++r)
    for (int c = 0; c < ColonneTabellaCampi; ++c) g.ImpostaCella(c, r, t->Cella(c, r));
  g.Modello().RiprendiAggiornamenti();
  riempimento_ = false;
}

// The same routine fills the main list and the copies beside the source tables. QStringList::value
// gives an empty text for a cell a short row lacks, so a row need not have all its cells.
void FinestraCampi::RiempiSpecifiche() {
  const auto& s = motore_.specifiche;
  auto riempi = [&s](platform::Griglia& g, int colonne) {
    g.setRowCount(std::max<int>(static_cast<int>(s.size()), 2));
    g.Modello().SospendiAggiornamenti();
    for (int r = 0; r < static_cast<int>(s.size()); ++r)
      for (int c = 0; c < colonne; ++c) g.ImpostaCella(c, r, s[r].value(c));
    g.Modello().RiprendiAggiornamenti();
  };
  riempimento_ = true;
  riempi(*StringGrid7_Spec, ColonneSpecifiche);
  // Copies are filled only while they are on show through this box; when it is ticked, its handler
  // calls this method again to bring them up to date.
  if (CheckBox_SpCli->isChecked())
    for (auto& [n, g] : copieSpecifiche) riempi(*g, ColonneSpecifiche);
  riempimento_ = false;
}

// Shows the summary as the engine last built it and does not rebuild it, so callers run
// CostruisciRiepilogoCampi first, or an engine call that does so itself, such as
// AzzeraTabelleCampi.
void FinestraCampi::RiempiRiepilogo() {
  platform::Griglia& g = *StringGrid6_Riep;
  const int righe = static_cast<int>(motore_.riepilogo.size());
  g.setRowCount(std::max(righe, 2));
  g.Modello().SospendiAggiornamenti();
  const QStringList titoli = fwTitoliRiepilogo(motore_);
  for (int c = 0; c < ColonneRiepilogoCampi; ++c) g.ImpostaCella(c, 0, titoli.value(c));
  // Row 0 of the engine's summary is empty and the grid uses it for the titles, so from row 1 on
  // the grid row equals the output position.
  for (int r = 1; r < righe; ++r) {
    const QStringList celle = motore_.riepilogo[r].Celle(r);
    for (int c = 0; c < ColonneRiepilogoCampi; ++c) g.ImpostaCella(c, r, celle.value(c));
  }
  // With no positions the grid still has one data row, which the loop above does not reach; it is
  // blanked so that an earlier summary's first row does not remain.
  if (righe < 2)
    for (int c = 0; c < ColonneRiepilogoCampi; ++c) g.ImpostaCella(c, 1, QString());
  g.Modello().RiprendiAggiornamenti();
}

// Brings the window in line with the engine after a load or a reset. It overwrites the settings
// and the cells, so edits not yet read by LeggiInMotore are lost unless the caller wants them
// replaced.
void FinestraCampi::RiempiDaMotore() {
  const ImpostazioniCampi& imp = motore_.imp;
  riempimento_ = true;
  RiempiFileTesto(imp);
  RadioGroup_Cat->ImpostaItemIndex(imp.categorie);
  RadioGroup3sp->ImpostaItemIndex(imp.delimitatoreSpec);
  RadioGroup2sp->ImpostaItemIndex(imp.qualificatoreSpec);
  RadioGroup1_ImpCol->ImpostaItemIndex(imp.importaColonne);
  // The flag is a plain bool and not a counter: RiempiGriglia and RiempiSpecifiche set and clear
  // it themselves, so it cannot be held across their calls.
  riempimento_ = false;
  for (const TabellaCampi& t : motore_.tabelle) RiempiGriglia(t.numero);
  RiempiSpecifiche();
  AggiornaVisibilita();
}

// Takes the settings, the memo, the source tables and the specifications into the engine in one
// go. Cells are copied as they stand, without the completion that CellaModificata asks of the
// engine.
void FinestraCampi::LeggiInMotore() {
  ImpostazioniCampi& imp = motore_.imp;
  LeggiFileTesto(imp);
  // An index below 0, as a group with no chosen item would give, becomes 0, the first item, so the
  // engine gets no negative choice.
  imp.categorie = std::max(RadioGroup_Cat->ItemIndex(), 0);
  imp.delimitatoreSpec = std::max(RadioGroup3sp->ItemIndex(), 0);
  imp.qualificatoreSpec = std::max(RadioGroup2sp->ItemIndex(), 0);
  imp.importaColonne = std::max(RadioGroup1_ImpCol->ItemIndex(), 0);
  motore_.testoSpecifiche = Memo_Spec->toPlainText();
  for (auto& [numero, g] : griglie) {
    // A cell still being edited is closed first, so that its text is already in the grid when the
    // cells are read.
    g->ConcludiModifica();
    TabellaCampi* t = motore_.Tabella(numero);
    if (!t) continue;
    // The smaller row count matters because ImpostaCella grows a table when the row lies beyond
    // it: a table with titles alone has 1 row and its grid 2, and the limit of 1 copies nothing.
    // Row 0 and column 0, titles and numbers, belong to the program and are not read back.
    for (int r = 1; r < std::min(t->Righe(), g->rowCount()); ++r)
      for (int c = 1; c < ColonneTabellaCampi; ++c) t->ImpostaCella(c, r, g->Cella(c, r));
  }
  StringGrid7_Spec->ConcludiModifica();
  auto& s = motore_.specifiche;
  // Here, unlike the source tables, the list takes the length of the grid. Rows added by resize
  // are empty lists until the loop gives them a number and two cells, and row 0 keeps its titles.
  // The grid must therefore have been filled from the list before, or rows beyond it are dropped.
  s.resize(std::max(StringGrid7_Spec->rowCount(), 1));
  for (int r = 1; r < static_cast<int>(s.size()); ++r) {
    s[r] = QStringList{QString::number(r), StringGrid7_Spec->Cella(SpecColNome, r),
                       StringGrid7_Spec->Cella(SpecColEsempio, r)};
  }
}

void FinestraCampi::AggiornaVisibilita() {
  RadioGroup_Cat->setVisible(AggiornaVisibilitaFileTesto());
}

// The file of the last-used values shows no name in the label; Button_SalvaClick treats it in the
// same way, as not yet named by the user.
void FinestraCampi::ImpostaFileInUso(const QString& percorso) {
  fileInUso_ = percorso;
  Label_nf->setText(percorso == fileUltima_ ? QString() : QFileInfo(percorso).fileName());
}

// Finds the selected cell of the source grid on the page in front. True only for a data row: the
// title row or no selection gives false, and so does a page without a source grid. The three
// outputs may have been set even then, so callers use them only after true.
bool FinestraCampi::CellaCorrente(int& tabella, int& riga, int& colonna) const {
  for (const auto& [numero, g] : griglie) {
    if (!g->isVisible() || PageControl1->currentWidget() != g->parentWidget()) continue;
    riga = g->currentRow();
    colonna = g->currentColumn();
    tabella = numero;
    return riga >= 1;
  }
  return false;
}

// Called on a page change, a cell change and an edit, because both the visibility of the buttons
// and the caption of Button_Trasf depend on the selected row.
void FinestraCampi::AggiornaPulsantiCella() {
  int t = 0, r = 0, c = 0;
  const bool cella = CellaCorrente(t, r, c);
  for (auto* b : {Button_CancRiga, Button_Allinea, Button_TipoDato, Button_Trasf})
    b->setVisible(cella);
  const int pagina = PageControl1->currentIndex();
  // Page 0, "Parametri", has no grid. The table pages begin at 2, after "Specifiche", so five
  // tables take the places 2 to 6.
  Button_OptCol->setVisible(pagina >= 1 && pagina <= 6);
  if (!cella) return;
  const QString tipo = motore_.Tabella(t)
                           ? motore_.Tabella(t)->Cella(CampiColTipo, r).trimmed().toUpper()
                           : QString();
  // The code column means something different for each type, so the button is renamed to match
  // what Button_TrasfClick will offer. A blank type or "A" falls to the general text
  // transformation; " n " counts as "N" after trimming and upper case.
  if (tipo == QLatin1String("N")) {
    Button_Trasf->setText(QStringLiteral("Arrotond."));
    Button_Trasf->setToolTip(
        QStringLiteral("Consente di impostare un diverso arrotondamento per il campo attivo"));
  } else if (tipo == QLatin1String("D")) {
    Button_Trasf->setText(QStringLiteral("Trasf. Data"));
    Button_Trasf->setToolTip(
        QStringLiteral("Consente di trasformare le date (es 30/05/2021 in 300521)"));
  } else {
    Button_Trasf->setText(QStringLiteral("Trasforma"));
    Button_Trasf->setToolTip(QStringLiteral(
        "Consente di trasformare il contenuto del campo attivo (Maiuscolo/minuscolo/ecc.))"));
  }
}

// Follows an edit as it happens: the cell goes to the engine, the engine completes the row, and
// the row comes back to the grid.
void FinestraCampi::CellaModificata(int tabella, int riga, int colonna) {
  if (riempimento_) return;
  auto it = griglie.find(tabella);
  TabellaCampi* t = motore_.Tabella(tabella);
  // Besides unknown tables this leaves out titles, row numbers and the grid's extra row of a table
  // without data, which ImpostaCella would otherwise add to the table.
  if (it == griglie.end() || !t || riga < 1 || riga >= t->Righe() || colonna < 1) return;
  platform::Griglia& g = *it->second;
  // The typed text must be in the table before the completion, which works on the tables alone and
  // never sees the grid.
  t->ImpostaCella(colonna, riga, g.Cella(colonna, riga));
  motore_.CompletaCellaCampi(tabella, colonna, riga);
  riempimento_ = true;
  // The completion may change other cells than the edited one, such as the export mark after a
  // position, so the whole row is compared. Only cells that differ are written, under the flag,
  // since each write would otherwise enter this method again.
  for (int c = 1; c < ColonneTabellaCampi; ++c)
    if (g.Cella(c, riga) != t->Cella(c, riga)) g.ImpostaCella(c, riga, t->Cella(c, riga));
  riempimento_ = false;
  AggiornaPulsantiCella();
}

void FinestraCampi::Button_ConNomeClick() {
  LeggiInMotore();
  const QString file = GestioneConfigurazioni(QString(), QString(), QString(), chiave_, QString(),
                                              QString(), QString(), true, false, true);
  if (file.isEmpty()) return;
  // The file becomes the one in use only when it was written, so a failed save leaves "Salva" on
  // the previous file.
  if (motore_.SalvaParametriEsportazione(file)) ImpostaFileInUso(file);
}

void FinestraCampi::Button_LeggiClick() {
  const QString file = GestioneConfigurazioni(QString(), QString(), QString(), chiave_, QString(),
                                              QString(), QString(), false, false, true);
  if (file.isEmpty()) return;
  // A failed load leaves the engine's values unchanged, so the window and the file in use can stay
  // as they are.
  if (!motore_.CaricaParametriEsportazione(file)) return;
  ImpostaFileInUso(file);
  RiempiDaMotore();
  // With the summary already in front no page change will follow to rebuild it, so it is done
  // here.
  if (PageControl1->currentWidget() == TabSheet_Riep) {
    motore_.CostruisciRiepilogoCampi();
    RiempiRiepilogo();
  }
}

void FinestraCampi::Button_SalvaClick() {
  // With no file in use, or just the one of the last-used values, the user is asked for a name;
  // any other file is overwritten without a question.
  if (fileInUso_.isEmpty() || fileInUso_ == fileUltima_) {
    Button_ConNomeClick();
    return;
  }
  LeggiInMotore();
  motore_.SalvaParametriEsportazione(fileInUso_);
}

void FinestraCampi::Button_AzzeraClick() {
  if (PoniDomanda(QString(), QStringLiteral("Confermi azzeramento tabelle"), false, false) !=
      RispostaSi)
    return;
  // RiempiDaMotore rewrites the settings widgets too, while AzzeraTabelleCampi clears only table
  // cells and examples. Without this read the choices made on "Parametri" would fall back to the
  // engine's older values.
  LeggiInMotore();
  motore_.AzzeraTabelleCampi();
  RiempiDaMotore();
  RiempiRiepilogo();
}

// Clears a field row but deletes a constants row, which moves the rows below it, so the whole grid
// is refilled. The read comes first, or the refill would bring back older texts in the other rows.
void FinestraCampi::Button_CancRigaClick() {
  int t = 0, r = 0, c = 0;
  if (!CellaCorrente(t, r, c)) return;
  LeggiInMotore();
  motore_.CancellaRigaCampi(t, r);
  RiempiGriglia(t);
}

void FinestraCampi::Button_AllineaClick() {
  int t = 0, r = 0, c = 0;
  TabellaCampi* tab = nullptr;
  // The pointer stays good across LeggiInMotore, which changes cells but neither adds nor removes
  // tables.
  if (!CellaCorrente(t, r, c) || !(tab = motore_.Tabella(t))) return;
  LeggiInMotore();
  bool errore = false;
  // The error flag is ignored on purpose of the dialog's start value only: whatever the cell
  // holds, it merely gives the choice its first proposal, and a cancelled choice leaves the cell
  // untouched.
  int codice = ConvertiInteroFlag(tab->Cella(CampiColAllinea, r).trimmed(), errore);
  if (!ScegliAllineamento(codice, false, false)) return;
  tab->ImpostaCella(CampiColAllinea, r, InteroTestoVuoto(codice));
  RiempiGriglia(t);
}

// Turns the type into the dialog's code and back: "N" is 2, "D" is 3, anything else 1, so a blank
// cell that is confirmed becomes "A". Only the type is written; the code column stays and is read
// by the new type from then on. The button caption follows the type, hence the last call.
void FinestraCampi::Button_TipoDatoClick() {
  int t = 0, r = 0, c = 0;
  TabellaCampi* tab = nullptr;
  if (!CellaCorrente(t, r, c) || !(tab = motore_.Tabella(t))) return;
  LeggiInMotore();
  const QString attuale = tab->Cella(CampiColTipo, r).trimmed().toUpper();
  int codice = attuale == QLatin1String("N") ? 2 : attuale == QLatin1String("D") ? 3 : 1;
  if (!ScegliTipoDato(codice, false)) return;
  tab->ImpostaCella(CampiColTipo, r,
                    codice == 2   ? QStringLiteral("N")
                    : codice == 3 ? QStringLiteral("D")
                                  : QStringLiteral("A"));
  RiempiGriglia(t);
  AggiornaPulsantiCella();
}

// One column holds the code for all types, so the type decides which dialog opens and which range
// is stored. For dates and texts a cancelled dialog leaves the cell as it was; for numbers the
// code returned is always stored.
void FinestraCampi::Button_TrasfClick() {
  int t = 0, r = 0, c = 0;
  TabellaCampi* tab = nullptr;
  if (!CellaCorrente(t, r, c) || !(tab = motore_.Tabella(t))) return;
  LeggiInMotore();
  const QString tipo = tab->Cella(CampiColTipo, r).trimmed().toUpper();
  bool errore = false;
  int codice = ConvertiInteroFlag(tab->Cella(CampiColCodice, r).trimmed(), errore);
  QString testo;
  if (tipo == QLatin1String("N")) {
    codice = ScegliArrotondamento(tab->Cella(CampiColNome, r), codice);
    testo = InteroTestoVuoto(codice);
  } else if (tipo == QLatin1String("D")) {
    if (!ScegliFormatoData(codice)) return;
    // Date layouts run from 1 to 9, so a code out of range is brought to the nearest one: 0 from a
    // blank cell would be stored as "1", and 12 left by a text transformation as "9".
    testo = QString::number(std::clamp(codice, 1, 9));
  } else {
    if (!ScegliTrasformazione(codice)) return;
    testo = QString::number(std::clamp(codice, 0, 13));
  }
  tab->ImpostaCella(CampiColCodice, r, testo);
  RiempiGriglia(t);
}

// Each click switches between fitting all columns and fitting the first ones. A source grid of 11
// columns is fitted up to index 10 or only to 5, the summary of 14 up to 13 or 8. The row range
// stops at 300, which bounds the work on a long table.
void FinestraCampi::Button_OptColClick() {
  tutteColonne_ = !tutteColonne_;
  auto adatta = [this](platform::Griglia& g, int colonne) {
    const int ultima = tutteColonne_ ? g.columnCount() - 1 : std::min(colonne, g.columnCount()) - 1;
    AdattaColonneIntervallo(g, 0, ultima, 0, std::min(g.rowCount() - 1, 300), -1, false);
  };
  for (auto& [n, g] : griglie) adatta(*g, 6);
  adatta(*StringGrid6_Riep, 9);
}

void FinestraCampi::Button_ApriPdfClick() {
  ApriCartellaEsportazione();
}

void FinestraCampi::Button_SfogliaClick() {
  ScegliFileEsportazione(CartellaEsportazione());
}

void FinestraCampi::Button_CartellaClick() {
  ScegliCartellaEsportazione();
}

// The import reads the memo's text, the delimiter, the qualifier and the chosen columns from the
// engine, so all of them have to be taken from the widgets first.
void FinestraCampi::Button_ImportaClick() {
  LeggiInMotore();
  motore_.ImportaSpecificheScelte();
  RiempiSpecifiche();
}

// The copy has the row numbering of the specifications list, so its current row is passed on as
// the specification row. The read comes first so that the search for a free constant sees the
// texts just typed; the grid is refilled only when the engine reports an insertion.
void FinestraCampi::Button_InsCostClick() {
  auto it = copieSpecifiche.find(TabellaCostanti);
  if (it == copieSpecifiche.end()) return;
  LeggiInMotore();
  if (motore_.InserisciInCostanti(it->second->currentRow())) RiempiGriglia(TabellaCostanti);
}

}  // namespace qo
