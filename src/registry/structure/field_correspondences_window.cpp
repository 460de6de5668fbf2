/*
 * Runs the modal window that links the program's predefined fields to the fields of one archive by
 * name. Riempi loads the links and rebuilds the grid, the lists and the choice box; the user's
 * choices and Ricerca then change grid cells only, until Memorizza copies the archive column back,
 * saves it and loads it again. The star in front of a predefined name is the shared mark of a
 * missing link: Mancante reads it from the cell, and the colours, the counts and the search depend
 * on it. ApriCorrispondenzeCampi is the way in and makes the checks on archive and access.
 */
#include "registry/structure/field_correspondences_window.h"

#include "foundation/files/logs.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/field_catalogue.h"
#include "registry/archive/registry_names.h"
#include "registry/structure/field_correspondences.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

namespace qo {

namespace {

using platform::CreaControllo;

constexpr int ColNumero = 0;
constexpr int ColPredefinito = 1;
constexpr int ColArchivio = 2;

// Customers have no case of their own and get the general page, like every type not listed.
QString PaginaHelpCorrispondenze(Tarchivio tipo) {
  switch (tipo) {
    case AArticoli78:
      return QStringLiteral("archivi2\\assegna_campi_articoli.html");
    case AFornitori7:
      return QStringLiteral("archivi2\\assegna_campi_forn.html");
    case APersonale78:
      return QStringLiteral("archivi2\\assegna_campi_personale.html");
    default:
      return QStringLiteral("archivi2\\assegna_campi.html");
  }
}

// Removes the mark wherever it occurs in the text, not just in front; a name without it comes back
// unchanged.
QString SenzaSegno(QString nome) {
  return nome.remove(SegnoMancante);
}

}  // namespace

TFormArchNm::TFormArchNm(RecArchivio* archivio, QWidget* genitore)
    : FinestraModale(genitore, "TFormArchNm", QStringLiteral("Corrispondenza fra i campi ")),
      Archivio(archivio) {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1");
  StringGrid1 = new platform::Griglia(this, "StringGrid1", 3, 2, 1, 1);
  StringGrid1->ImpostaSelezioneRiga(true);
  GroupBox_Scelta = CreaControllo<QGroupBox>(this, "GroupBox_Scelta",
                                             QStringLiteral(" Scelta campo dell'archivio "));
  ComboBox_Scelta = CreaControllo<QComboBox>(this, "ComboBox_Scelta");
  Button_Scelta = CreaControllo<QPushButton>(this, "Button_Scelta", QStringLiteral("<<"));
  GroupBox_Scelta->setLayout(platform::LayoutRiga({ComboBox_Scelta, Button_Scelta}));
  ListBox_A = CreaControllo<QListWidget>(this, "ListBox_A");
  ListBox_B = CreaControllo<QListWidget>(this, "ListBox_B");
  Button_AB =
      CreaControllo<QPushButton>(this, "Button_AB", QStringLiteral("Assegna corrispondenza A-B"));
  GroupBox_Manca = CreaControllo<QGroupBox>(this, "GroupBox_Manca",
                                            QStringLiteral(" Campi senza corrispondenza "));
  ListBox_Manca = CreaControllo<QListWidget>(this, "ListBox_Manca");
  GroupBox_Manca->setLayout(platform::LayoutColonna({ListBox_Manca}));
  Button_Ricerca = CreaControllo<QPushButton>(this, "Button_Ricerca", QStringLiteral("Ricerca"));
  Button_Ricerca->setToolTip(
      QStringLiteral("Ricerca la corrispondenza fra i campi  non assegnati"));
  CheckBox_Tutti =
      CreaControllo<QCheckBox>(this, "CheckBox_Tutti", QStringLiteral("Ricerca su tutti i campi"));
  Button_Trova = CreaControllo<QPushButton>(this, "Button_Trova", QStringLiteral("Trova"));
  Button_Succ = CreaControllo<QPushButton>(this, "Button_Succ", QStringLiteral("Successivo"));
  // Successivo continues a search, so it stays disabled until CercaFraseGriglia has answered true
  // to Trova.
  Button_Succ->setEnabled(false);
  BitBtn_OK = CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("OK"));
  Button_Aggiorna = CreaControllo<QPushButton>(this, "Button_Aggiorna", QStringLiteral("Aggiorna"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));
  BitBtn_Help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));

  // The choice group lies beside the grid, at the height of the selected row.
  auto* lato = new QWidget(this);
  lato->setObjectName(QStringLiteral("Panel_Scelta"));
  lato->setFixedWidth(240);
  GroupBox_Scelta->setParent(lato);
  // Placed by hand: the side panel has no layout, because a layout would put the group back after
  // SpostaScelta moves it.
  GroupBox_Scelta->setGeometry(0, 2, 236, GroupBox_Scelta->sizeHint().height());
  GroupBox1->setLayout(platform::LayoutRiga({StringGrid1, lato}));
  auto* elenco = new QWidget(this);
  elenco->setLayout(platform::LayoutColonna(
      {GroupBox1, platform::LayoutRiga({Button_Trova, Button_Succ, Button_Ricerca, CheckBox_Tutti,
                                        platform::Elastico{}})}));
  auto* campi = new QWidget(this);
  campi->setLayout(platform::LayoutRiga(
      {platform::LayoutColonna(
           {new QLabel(QStringLiteral("A - Il campo dell'archivio"), campi), ListBox_A}),
       platform::LayoutColonna({Button_AB, platform::Elastico{}}),
       platform::LayoutColonna(
           {new QLabel(QStringLiteral("B - Corrisponde al campo"), campi), ListBox_B})}));
  PageControl1->addTab(elenco, QStringLiteral("Elenco"));
  PageControl1->addTab(campi, QStringLiteral("Campi"));
  auto* pannello = Contenitore(platform::LayoutRiga(
      {BitBtn_Help, platform::Elastico{}, Button_Aggiorna, BitBtn_OK, BitBtn_Annulla}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {platform::LayoutRiga({PageControl1, GroupBox_Manca}), pannello});
  resize(900, 600);

  connect(BitBtn_OK, &QPushButton::clicked, this, [this] {
    // A failed save leaves the window open with the cells as the user set them.
    if (Memorizza()) accept();
  });
  connect(Button_Aggiorna, &QPushButton::clicked, this, [this] {
    if (!Memorizza()) return;
    // The refill recomputes the stars from the links just saved, while the window stays open.
    Riempi();
    // From here on closing the window no longer undoes everything, since part of the work is
    // already saved.
    BitBtn_Annulla->setText(QStringLiteral("Fine"));
  });
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Help, &QPushButton::clicked, this,
          [this] { ApriHelp(PaginaHelpCorrispondenze(Archivio->TipoArc7)); });
  connect(Button_AB, &QPushButton::clicked, this, &TFormArchNm::AssegnaAB);
  connect(Button_Ricerca, &QPushButton::clicked, this, &TFormArchNm::Ricerca);
  // Shared by the box and the "<<" button, which applies the entry already shown without opening
  // the list. The box is connected through activated, which Qt sends for a user's choice and not
  // for setCurrentIndex; so SpostaScelta and Riempi can set the box without writing into the grid.
  const auto scegli = [this] {
    const int riga = StringGrid1->currentRow();
    if (riga >= 1) StringGrid1->ImpostaCella(ColArchivio, riga, ComboBox_Scelta->currentText());
  };
  connect(ComboBox_Scelta, &QComboBox::activated, this, scegli);
  connect(Button_Scelta, &QPushButton::clicked, this, scegli);
  connect(StringGrid1, &platform::Griglia::currentCellChanged, this, [this] { SpostaScelta(); });
  connect(Button_Trova, &QPushButton::clicked, this, [this] {
    // Rows 1 to rowCount - 1 leave the heading row out of the search; true starts a new search and
    // the false of Successivo goes on from the last one.
    Button_Succ->setEnabled(CercaFraseGriglia(true, *StringGrid1, 1, StringGrid1->rowCount() - 1));
    StringGrid1->setFocus();
  });
  connect(Button_Succ, &QPushButton::clicked, this, [this] {
    Button_Succ->setEnabled(CercaFraseGriglia(false, *StringGrid1, 1, StringGrid1->rowCount() - 1));
    StringGrid1->setFocus();
  });
  StringGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    const platform::Griglia& g = *StringGrid1;
    if (riga == 0) {
      DisegnaCellaGriglia(g, colonna, riga, true, false, a, 0xFFFFFF, 0, -1);
      return;
    }
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    int testo = colonna == ColArchivio ? 0x800000 : 0;
    // The missing link is tested first, so its colours win over both the alternate rows and the
    // different-name colour.
    if (Mancante(riga)) {
      sfondo = 13620990;
      testo = 255;
    } else if (colonna == ColArchivio && ChiaveNomeCampo(g.Cella(ColArchivio, riga)) !=
                                             ChiaveNomeCampo(g.Cella(ColPredefinito, riga))) {
      // The row is linked, but to a field with another name. Keys are compared, so "Partita IVA"
      // against "PARTITA I.V.A." is not marked, as both give PARTITAIVA.
      sfondo = 13557727;
    }
    DisegnaCellaGriglia(g, colonna, riga, colonna == ColNumero, colonna == ColPredefinito, a,
                        sfondo, testo, -1);
  };
  // Must come after the connections: it ends by selecting a cell in row 1, and currentCellChanged
  // then makes SpostaScelta line up the choice box.
  Riempi();
}

// The state lives in the cell text alone, so any code that rewrites the predefined column also
// decides whether the row counts as missing.
bool TFormArchNm::Mancante(int riga) const {
  return StringGrid1->Cella(ColPredefinito, riga).startsWith(SegnoMancante);
}

void TFormArchNm::Riempi() {
  RecArchivio* a = Archivio;
  // The grid is rebuilt from the archive, so cell changes that Memorizza has not stored are lost;
  // Aggiorna therefore saves before it refills.
  LoadNomeCampiDef(a);
  // With the "none" entry at index 0, field k of the archive sits at index k, and index 0 can
  // serve as the fallback choice.
  QStringList campi = {NessunCampo};
  for (int k = 1; k <= a->Arita; ++k) campi << a->DatiCampi[std::size_t(k)].NomeCampo;
  ListBox_A->clear();
  ListBox_A->addItems(campi);
  ListBox_A->setCurrentRow(0);
  ComboBox_Scelta->clear();
  ComboBox_Scelta->addItems(campi);
  ComboBox_Scelta->setCurrentIndex(0);

  const int conteggio = NumeroCampiPredefiniti(a);
  platform::Griglia& g = *StringGrid1;
  {
    platform::AggiornamentoGriglia blocco(g);
    g.setRowCount(conteggio + 1);
    g.ImpostaCella(ColNumero, 0, QStringLiteral("N."));
    g.ImpostaCella(ColPredefinito, 0, QStringLiteral("Campo predefinito da assegnare"));
    g.ImpostaCella(ColArchivio, 0, QStringLiteral("Campo archivio"));
    for (int i = 1; i <= conteggio; ++i) {
      QString nome;
      NomeCampoPredefinito(a, i, nome);
      // The range test comes first because it guards the array access. A predefined field numbered
      // above MaxNumeriCampo has no slot, so it is shown as missing; within the range, a number
      // below 1 means that no field is linked.
      const bool manca = i > MaxNumeriCampo || a->DAT.CorrCampiDef3[std::size_t(i)] < 1;
      const QString collegato = i <= MaxNumeriCampo ? a->NomeCampiDef3[std::size_t(i)] : QString();
      g.ImpostaCella(ColNumero, i, QString::number(i));
      g.ImpostaCella(ColPredefinito, i, (manca ? SegnoMancante : QString()) + nome);
      // Blank names and the "none" text with or without its leading spaces are all shown as the
      // exact NessunCampo, which the choice box can find and the comparison in Ricerca recognises.
      g.ImpostaCella(ColArchivio, i,
                     collegato.trimmed().isEmpty() || collegato.trimmed() == NessunCampo.trimmed()
                         ? NessunCampo
                         : collegato);
    }
  }
  ListBox_B->clear();
  for (int i = 1; i <= conteggio; ++i) ListBox_B->addItem(g.Cella(ColPredefinito, i));
  if (conteggio > 0) ListBox_B->setCurrentRow(0);
  AggiornaConteggi();
  ImpostaAspettoGriglia(g);
  // The minimum of 400 keeps the columns usable while the viewport is still small. With 800 the
  // widths are 48, 360 and 800 - 408 - 4 = 388: the last column takes what is left, so rounding
  // cannot push the total over the width.
  const int larghezza = std::max(g.viewport()->width() + g.LarghezzaColonna(0), 400);
  g.ImpostaLarghezzaColonna(ColNumero, int(std::lround(larghezza * 0.06)));
  g.ImpostaLarghezzaColonna(ColPredefinito, int(std::lround(larghezza * 0.45)));
  g.ImpostaLarghezzaColonna(ColArchivio, larghezza - int(std::lround(larghezza * 0.51)) - 4);
  if (conteggio > 0) g.setCurrentCell(1, ColArchivio);
  // Brings the user back to the grid when Aggiorna was pressed from the "Campi" page.
  PageControl1->setCurrentIndex(0);
}

// Recounts from the stars in the grid, so it has to run after every change to them. The list of
// missing fields is never left empty: with none missing it shows "Nessuno".
void TFormArchNm::AggiornaConteggi() {
  const platform::Griglia& g = *StringGrid1;
  ListBox_Manca->clear();
  int mancanti = 0;
  for (int r = 1; r < g.rowCount(); ++r) {
    if (!Mancante(r)) continue;
    ++mancanti;
    ListBox_Manca->addItem(g.Cella(ColPredefinito, r));
  }
  if (mancanti == 0) ListBox_Manca->addItem(QStringLiteral("Nessuno"));
  QString titolo = QStringLiteral(" Corrispondenza con i campi dell'anagrafica ");
  if (mancanti == 1)
    titolo += QStringLiteral("(manca una corrispondenza) ");
  else if (mancanti > 1)
    titolo += QStringLiteral("(mancano ") + QString::number(mancanti) +
              QStringLiteral(" corrispondenze) ");
  GroupBox1->setTitle(titolo);
  // Both controls disappear when nothing is missing, so the search over all fields is also offered
  // only while at least one link is missing.
  Button_Ricerca->setVisible(mancanti > 0);
  CheckBox_Tutti->setVisible(mancanti > 0);
}

void TFormArchNm::SpostaScelta() {
  const platform::Griglia& g = *StringGrid1;
  const int riga = g.currentRow();
  if (riga < 1) return;
  const int selezionata = g.Cella(ColArchivio, riga).isEmpty()
                              ? 0
                              : ComboBox_Scelta->findText(g.Cella(ColArchivio, riga));
  // findText gives -1 for a name that is no longer a field of the archive; the maximum turns that
  // into 0, the "none" entry, and the cell itself is not changed.
  ComboBox_Scelta->setCurrentIndex(std::max(selezionata, 0));
  // Each row takes its height plus one pixel for the grid line. With row 5 selected, row 2 at the
  // top and a height of 20, the group goes to 3 * 21 + 2 = 65.
  const int alto = (riga - g.RigaInAlto()) * (g.AltezzaRighe() + 1) + 2;
  const int massimo = g.viewport()->height() - GroupBox_Scelta->height();
  // A row scrolled above the view gives a negative height and is held at 2; one near the bottom is
  // held where the group still fits. The inner maximum is needed because std::clamp requires its
  // upper limit not to be below the lower one, and massimo is negative when the viewport is
  // shorter than the group.
  GroupBox_Scelta->move(0, std::clamp(alto, 2, std::max(massimo, 2)));
}

int TFormArchNm::Ricerca() {
  platform::Griglia& g = *StringGrid1;
  const bool tutti = CheckBox_Tutti->isChecked();
  int cambiate = 0;
  for (int r = 1; r < g.rowCount(); ++r) {
    // Without the check box, rows that already have a link are left as they are.
    if (!tutti && !Mancante(r)) continue;
    // The star has to go before the search, or the exact pass of CercaCampoPerNome could not match
    // and only the looser key would decide.
    const QString nome = SenzaSegno(g.Cella(ColPredefinito, r));
    const int campo = CercaCampoPerNome(Archivio, nome);
    if (campo < 1) continue;
    g.ImpostaCella(ColArchivio, r, Archivio->DatiCampi[std::size_t(campo)].NomeCampo);
    // Writing the name back without the star is what makes the row count as linked for Mancante.
    g.ImpostaCella(ColPredefinito, r, nome);
    ++cambiate;
  }
  for (int r = 1; r < g.rowCount(); ++r) {
    if (!Mancante(r) || g.Cella(ColArchivio, r) == NessunCampo) continue;
    g.ImpostaCella(ColArchivio, r, NessunCampo);
    ++cambiate;
  }
  if (cambiate >= 2)
    MostraTradotto(QString::number(cambiate) + QStringLiteral(" corrispondenze modificate"));
  else if (cambiate == 1)
    MostraTradotto(QStringLiteral("Una corrispondenza modificata"));
  else
    MostraTradotto(QStringLiteral("Nessuna corrispondenza modificata"));
  if (cambiate > 0) {
    AggiornaConteggi();
    // A removed star changes the colours of the whole row, not just of the rewritten cells, so the
    // full view is repainted.
    g.viewport()->update();
  }
  return cambiate;
}

void TFormArchNm::AssegnaAB() {
  QListWidgetItem* a = ListBox_A->currentItem();
  QListWidgetItem* b = ListBox_B->currentItem();
  // List B has no current item when the archive has no predefined fields, and then nothing is
  // assigned.
  if (!a || !b) return;
  platform::Griglia& g = *StringGrid1;
  for (int r = 1; r < g.rowCount(); ++r) {
    if (g.Cella(ColPredefinito, r) != b->text()) continue;
    g.ImpostaCella(ColArchivio, r, a->text());
    return;
  }
}

bool TFormArchNm::Memorizza() {
  RecArchivio* a = Archivio;
  const platform::Griglia& g = *StringGrid1;
  // Row r holds predefined field r, so the row number is also the index in NomeCampiDef3; the
  // second limit keeps rows beyond the array out.
  for (int r = 1; r < g.rowCount() && r <= MaxNumeriCampo; ++r)
    a->NomeCampiDef3[std::size_t(r)] = g.Cella(ColArchivio, r);
  if (!SaveNomeCampiDef(a)) return false;
  // Only names are written above, while Riempi takes the stars from the numbers in CorrCampiDef3,
  // so the links are loaded again after the save.
  LoadNomeCampiDef(a);
  // The title set by ApriCorrispondenzeCampi contains the archive's name, so the log line tells
  // which archive was changed.
  ScriviLog(1, QStringLiteral("Mod. ") + windowTitle(), 39);
  return true;
}

void ApriCorrispondenzeCampi(RecArchivio* archivio) {
  // The null test must stay first, as the second condition already reads TipoArc7 through the
  // pointer.
  if (archivio == nullptr || !ControllaArchivioEsiste(archivio->TipoArc7)) return;
  // Access is checked before AvvisaUtentiCollegati and before the window is built, so a refusal
  // ends here with neither.
  if (!ControllaAccesso(16, true, true)) return;
  AvvisaUtentiCollegati();
  // The window keeps the bare pointer and writes through it, so the archive must stay loaded until
  // MostraModale returns.
  TFormArchNm finestra(archivio);
  finestra.setWindowTitle(PrefissoFinestre +
                          QStringLiteral("Corrispondenza fra i campi dell'archivio ") +
                          NomeVisArchivio(archivio) + QStringLiteral(" e quelli predefiniti"));
  platform::MostraModale(finestra);
}

}  // namespace qo
