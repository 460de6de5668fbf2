// Moves between warehouses on the standard articles registry with three warehouse fields added
// after "Quantità Attuale", as an installation adds them: the warehouse texts of the columns,
// the numbers read back from cells, the window "Movimentazione dei Magazzini" opened and worked
// as a person would (its modes, the rows it marks, the warehouses it hands back), and a move
// read back from the articles' records and the warehouse journal. Expected figures are worked
// out by hand from the rules of the move and of the stock update.

#include "warehouse/loading/warehouse_moves.h"
#include "warehouse/loading/warehouse_moves_window.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "registry/structure/structure_change.h"
#include "support/full_disk.h"
#include "support/kill_points.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/warehouse_journal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace qo {
namespace {

using test::Clicca;

TEST(MagazziniRighe, OneWarehouseNumberPerRowInOrder) {
  struct Caso {
    const char* nome;
    std::vector<int> magazzini;
    const char* lista;
  } casi[] = {
      {"no rows", {}, ""},
      {"three rows", {2, 0, 11}, "2|0|11|"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RigheDocumento righe;
    for (int m : c.magazzini) {
      ARTC r;
      r.REC.CodProd3 = m;
      righe.Accoda(r);
    }
    MagazziniRighe = QStringLiteral("vecchio|");
    ListaMagazziniRighe(righe);
    EXPECT_EQ(MagazziniRighe, QLatin1String(c.lista));
  }
}

TEST(MagazziniRighe, WarehouseNumberReadFromACell) {
  const struct {
    const char* cella;
    int numero;
  } casi[] = {{"2-Mag. Nord", 2}, {"  3 ", 3}, {"12-Deposito", 12}, {"-2", 2}, {"", 0},
              {"   ", 0},         {"abc", 0},  {"Mag.-1", 0}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.cella);
    EXPECT_EQ(NumeroMagazzinoCella(QString::fromUtf8(c.cella)), c.numero);
  }
  EXPECT_EQ(ProponiMagazzinoDestinazione(1), 2);
  EXPECT_EQ(ProponiMagazzinoDestinazione(2), 1);
  EXPECT_EQ(ProponiMagazzinoDestinazione(5), 1);
}

// A move's document number carries the workstation only when the installation has several.
TEST(MagazziniRighe, MoveNumberCarriesTheWorkstationWhenThereAreSeveral) {
  const bool rete = ModoRete;
  const int postazione = NumPostazione, postazioni = NumPostazioni;
  ModoRete = false;
  EXPECT_EQ(NumeroSpostamento(QStringLiteral("CM-"), 15), QStringLiteral("CM-15"));
  ModoRete = true;
  NumPostazioni = 3;
  NumPostazione = 2;
  EXPECT_EQ(NumeroSpostamento(QStringLiteral("CM-"), 15), QStringLiteral("2/CM-15"));
  EXPECT_EQ(NumeroSpostamento(QStringLiteral("SM-"), 15), QStringLiteral("2/SM-15"));
  NumPostazioni = 1;
  EXPECT_EQ(NumeroSpostamento(QStringLiteral("SM-"), 15), QStringLiteral("SM-15"));
  ModoRete = rete;
  NumPostazione = postazione;
  NumPostazioni = postazioni;
}

class MovimentiMagazziniTest : public test::RegistriStandardTest {
 protected:
  static constexpr int Anno = 2024;

  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 20;
    MeseLavoro = 5;
    AnnoLavoro = Anno;
    RecArchivio* a = ArchivioArticoli;
    const int quantita = NumCampoAttivo(a, 22);
    ASSERT_GT(quantita, 0);
    ASSERT_GT(NumCampoAttivo(a, 84), 0);
    // The warehouses' fields put right after "Quantità Attuale", in order.
    const char* nomi[] = {"Magazzino Centrale", "MAGAZZINO Nord", "Deposito magazzino di Transito"};
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(AggiornaStrutturaArchivio(a, AggiungiCampo, quantita + 1 + i, 10,
                                            QString::fromUtf8(nomi[i])));
    primo_ = quantita + 1;
    ASSERT_EQ(NumCampoAttivo(a, 22), quantita);
    Articolo("VITE", "Vite M6", "30", {"20", "10", "0"});
    Articolo("DADO", "Dado M6", "5", {"5", "", ""});
    Ricarica(a);
    a->DAT.NumMagazzini = 3;
    ASSERT_EQ(CalcolaPrimoCampoMagazzino(), primo_);
    MagazziniRighe.clear();
  }
  void TearDown() override {
    righe_.Libera();
    RegistriStandardTest::TearDown();
  }

  void Articolo(const char* codice, const char* descrizione, const char* quantita,
                std::array<const char*, 3> magazzini) {
    RecArchivio* a = ArchivioArticoli;
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, QString::fromUtf8(codice), a, 1);
    ScriviCampoNum(testo, QString::fromUtf8(descrizione), a, 3);
    ScriviCampoNum(testo, QString::fromUtf8(quantita), a, 22);
    for (int i = 0; i < 3; ++i) ScriviCampo(a, testo, QString::fromUtf8(magazzini[i]), primo_ + i);
    std::int32_t interno = NuovoCodiceInterno(a);
    ASSERT_GE(SalvaNuovaAnagrafica(a, testo.s, interno), 0);
  }

  // A row of the caller: its origin warehouse in CodProd3, a discount and a category that the
  // move must not carry into the journal.
  void Riga(const char* codice, double qta, int magazzino, double costo) {
    ARTC r;
    r.REC.CodArt = QString::fromUtf8(codice);
    r.REC.DSCR = QStringLiteral("Descrizione ") + r.REC.CodArt;
    r.REC.UM3 = QStringLiteral("pz");
    r.REC.QTA1 = qta;
    r.REC.PRZ = 9.99;
    r.REC.CstUlt = costo;
    r.REC.IVA3 = 22.0;
    r.REC.SC1 = 10.0;
    r.REC.SC2 = 5;
    r.REC.CodProd0 = 4;
    r.REC.CodProd3 = magazzino;
    righe_.Accoda(r);
  }

  // The field at a position of an article, as its record file holds it.
  QString CampoFile(const char* codice, int posizione) {
    RecArchivio* a = ArchivioArticoli;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      if (LeggiCampoElementoNumPulito(a, e, 1) != QString::fromLatin1(codice)) continue;
      QString testo;
      if (!ApriArchivio(a, false, true)) return QStringLiteral("(archivio non aperto)");
      LeggiAnagrafica(a, e->NUM_REC, testo);
      ChiudiArchivio(a);
      return LeggiCampoPulito(a, REC_254{testo}, posizione);
    }
    return QStringLiteral("(articolo assente)");
  }
  // The current quantity as a number (the update writes it in its own format).
  double Giacenza(const char* codice) {
    QString t = CampoFile(codice, NumCampoAttivo(ArchivioArticoli, 22)).trimmed();
    t.remove(QLatin1Char('.'));
    return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
  }
  QStringList Magazzini(const char* codice) {
    return {CampoFile(codice, primo_), CampoFile(codice, primo_ + 1),
            CampoFile(codice, primo_ + 2)};
  }

  static std::vector<REC_PNOT2v> Movimenti(bool quantita) {
    std::vector<REC_PNOT2v> righe;
    if (!QFile::exists(NomeFilePnotaMag(Anno, quantita))) return righe;
    if (!ApriPnotaMag(Anno, true, quantita)) return righe;
    REC_PNOT2v r;
    for (int i = 1; LeggiRecPnotaMag(r, i); ++i) righe.push_back(r);
    ChiudiPnot(Anno);
    return righe;
  }

  void Gestisci(std::function<void(TFormMagazz&)> azione) {
    porta().gestori[QStringLiteral("TFormMagazz")] = [azione](QDialog& d) {
      azione(static_cast<TFormMagazz&>(d));
    };
  }
  bool Messaggio(const QString& testo) const {
    for (const QString& t : test::Porta().testiMostrati())
      if (t.contains(testo)) return true;
    return false;
  }

  int primo_ = 0;
  RigheDocumento righe_;
};

// "Magazzino" in any of its three spellings becomes "Mag.", and the text is shortened to 72 div
// the number of warehouses: 24 characters with three, 12 with six.
TEST_F(MovimentiMagazziniTest, WarehouseTextOfAColumn) {
  const struct {
    int magazzini;
    int numero;
    const char* testo;
  } casi[] = {{3, 1, "1-Mag. Centrale"},
              {3, 2, "2-Mag. Nord"},
              {3, 3, "3-Deposito Mag. di..."},  // 27 characters, cut at the blank of 19
              {3, 0, ""},
              {3, 4, ""},
              {6, 1, "1-Mag...."},  // 15 characters, cut at the blank of 7
              {0, 1, ""}};
  for (const auto& c : casi) {
    SCOPED_TRACE(std::to_string(c.magazzini) + "/" + std::to_string(c.numero));
    ArchivioArticoli->DAT.NumMagazzini = c.magazzini;
    EXPECT_EQ(NomeMagazzinoColonna(c.numero), QString::fromUtf8(c.testo));
    EXPECT_EQ(MagazzinoNonValido(c.numero), QString::fromUtf8(c.testo).isEmpty());
  }
}

// No warehouses after "Quantità Attuale", or no rows: an error and no window (a window would
// find no handler and fail the test).
TEST_F(MovimentiMagazziniTest, OpeningIsRefusedWithoutWarehousesOrRows) {
  const QString senzaMagazzini =
      QStringLiteral("Magazzini dopo la \"Quantità Attuale\" non definiti");
  const QString senzaRighe = QStringLiteral("Selezionare prima gli articoli nel dettaglio");
  {
    SCOPED_TRACE("no rows");
    EXPECT_FALSE(MovimentaMagazzini(righe_, 1, 1, 20, true, QString(), Anno, 5));
    EXPECT_TRUE(Messaggio(senzaRighe));
  }
  Riga("VITE", 1, 1, 4.0);
  {
    SCOPED_TRACE("no warehouses");
    NuoviMessaggi();
    ArchivioArticoli->DAT.NumMagazzini = 0;
    EXPECT_FALSE(MovimentaMagazzini(righe_, 0, 1, 20, true, QString(), Anno, 5));
    EXPECT_TRUE(Messaggio(senzaMagazzini));
    ArchivioArticoli->DAT.NumMagazzini = 3;
  }
  {
    SCOPED_TRACE("field 22 not in use");
    NuoviMessaggi();
    const int posizione = ArchivioArticoli->DAT.CorrCampiDef3[22];
    ArchivioArticoli->DAT.CorrCampiDef3[22] = 0;
    EXPECT_FALSE(MovimentaMagazzini(righe_, 2, 1, 20, true, QString(), Anno, 5));
    EXPECT_TRUE(Messaggio(senzaMagazzini));
    ArchivioArticoli->DAT.CorrCampiDef3[22] = posizione;
  }
  EXPECT_FALSE(Messaggio(QStringLiteral("Spostamento")));
  EXPECT_EQ(Movimenti(false).size(), 0u);
}

// Each kind opens its mode: title and colour, OK caption, message, radio group, the two check
// boxes, the grid's columns and titles. Closing with "Chiudi" gives false and leaves the list.
TEST_F(MovimentiMagazziniTest, EachKindShowsItsMode) {
  const QString verde = QStringLiteral("#008000"), blu = QStringLiteral("#0000ff");
  const QString msgSposta = QStringLiteral(
      "Attenzione! Lo spostamento della merce effettua le registrazioni in prima nota magazzino.");
  const struct {
    int tipo;
    QString titolo, colore, ok, messaggio;
    bool radio;
    int voce;
    bool scarico, carico;
    int colonne;
    QString origine, destinazione;
  } casi[] = {
      {0, "Scarica  Merce", verde, "Ok", "Scelta dei Magazzini da dove Scaricare la merce", false,
       0, false, false, 9, "Scarica da", ""},
      {2, "Carica  Merce", blu, "Ok", "Scelta dei Magazzini da dove Caricare la merce", false, 1,
       false, false, 9, "Carica su", ""},
      {1, "Sposta  Merce", verde, "Sposta", msgSposta, true, 0, true, true, 10, "Scarica da",
       "Carica su"},
      {3, "Sposta  Merce", verde, "Sposta", msgSposta, true, 0, false, true, 10, "Mag.Origine",
       "Carica su"},
      {4, "Sposta  Merce", verde, "Sposta", msgSposta, true, 0, true, false, 10, "Scarica da",
       "Carica su"},
  };
  Riga("VITE", 2, 1, 4.0);
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tipo);
    MagazziniRighe = QStringLiteral("1|");
    bool vista = false;
    Gestisci([&](TFormMagazz& f) {
      vista = true;
      EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Movimentazione dei Magazzini")));
      EXPECT_EQ(f.Label1->text(), c.titolo);
      EXPECT_TRUE(f.Label1->styleSheet().contains(c.colore))
          << f.Label1->styleSheet().toStdString();
      EXPECT_EQ(f.BitBtn1->text(), c.ok);
      EXPECT_EQ(f.Label2->text(), c.messaggio);
      EXPECT_EQ(f.RadioGroup1->isVisible(), c.radio);
      EXPECT_EQ(f.RadioGroup1->ItemIndex(), c.voce);
      EXPECT_EQ(f.CheckBox_Scar->isVisible(), c.scarico);
      EXPECT_EQ(f.CheckBox_Carc->isVisible(), c.carico);
      EXPECT_EQ(f.CheckBox_Scar->isChecked(), c.scarico);
      EXPECT_EQ(f.CheckBox_Carc->isChecked(), c.carico);
      EXPECT_TRUE(f.BitBtn1->isVisible());
      EXPECT_TRUE(f.Button_Tutti->isVisible());
      const platform::Griglia& g = *f.StringGrid1;
      ASSERT_EQ(g.columnCount(), c.colonne);
      ASSERT_EQ(g.rowCount(), 2);
      const QStringList titoli = {"N.",
                                  "Cod.",
                                  "Descrizione",
                                  "Q.tà",
                                  "1-Mag. Centrale",
                                  "2-Mag. Nord",
                                  "3-Deposito Mag. di...",
                                  c.origine};
      for (int col = 1; col <= 8; ++col) EXPECT_EQ(g.Cella(col, 0), titoli[col - 1]) << col;
      if (c.colonne == 10) EXPECT_EQ(g.Cella(9, 0), c.destinazione);
      // The row: its article's warehouse quantities, the quantity, the origin (or target).
      EXPECT_EQ(g.Cella(0, 1), QStringLiteral("20|10|0|"));
      EXPECT_EQ(g.Cella(2, 1), QStringLiteral("VITE"));
      EXPECT_EQ(g.Cella(3, 1), QStringLiteral("Descrizione VITE"));
      EXPECT_EQ(g.Cella(4, 1), FormattaNumero(CodFormatoQuantita, true, 2.0));
      EXPECT_EQ(g.Cella(5, 1), QStringLiteral("20"));
      EXPECT_EQ(g.Cella(6, 1), QStringLiteral("10"));
      EXPECT_EQ(g.Cella(7, 1), QStringLiteral("0"));
      EXPECT_EQ(g.Cella(8, 1), QStringLiteral("1-Mag. Centrale"));
      if (c.tipo == 1) {
        const QStringList difetti = test::DifettiAdattamento(f);
        EXPECT_TRUE(difetti.isEmpty()) << difetti.join('\n').toStdString();
      }
      Clicca(f, QStringLiteral("BitBtn2"));
    });
    EXPECT_FALSE(MovimentaMagazzini(righe_, c.tipo, 1, 20, true, QString(), Anno, 5));
    EXPECT_TRUE(vista);
    EXPECT_EQ(MagazziniRighe, QStringLiteral("1|"));
  }
  EXPECT_EQ(Movimenti(false).size(), 0u);
}

// The checks of the rows in a move: a row is marked ("*" before its number) when its quantity
// exceeds its origin's, when its destination is its origin or missing, when its origin is not
// a warehouse; a row of no quantity is never marked. The warning shows while a row is marked.
TEST_F(MovimentiMagazziniTest, RowsThatCannotMoveAreMarked) {
  Riga("VITE", 5, 1, 4.0);   // 5 of the 20 in warehouse 1
  Riga("DADO", 8, 1, 0.5);   // 8 of the 5 in warehouse 1
  Riga("VITE", 3, 2, 4.0);   // destination will be its origin
  Riga("VITE", 1, 0, 4.0);   // no origin
  Riga("DADO", 0, 0, 0.5);   // nothing to move
  Riga("NOART", 2, 1, 1.0);  // no such article: no quantities
  ListaMagazziniRighe(righe_);
  Gestisci([&](TFormMagazz& f) {
    platform::Griglia& g = *f.StringGrid1;
    // Three warehouses: no destination proposed, every row with a quantity is marked.
    EXPECT_EQ(g.Cella(9, 1), QString());
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("*1"));
    EXPECT_EQ(g.Cella(1, 5), QStringLiteral("5"));
    EXPECT_TRUE(f.Label3->isVisible());
    EXPECT_EQ(f.Label3->text(),
              QStringLiteral("Attenzione! Selezionare opportunamente i magazzini da scaricare e "
                             "caricare"));
    // "Modifica tutti" on "Caricare": every destination becomes warehouse 2.
    f.RadioGroup1->Pulsante(1)->click();
    EXPECT_EQ(f.Button_Tutti->toolTip(),
              QStringLiteral("Imposta che tutti gli articoli in tabella devono essere caricati "
                             "sul magazzino selezionato sulla sinistra"));
    // The warehouses' names (no category names them): their fields' names.
    ASSERT_EQ(f.ComboBox_car->count(), 3);
    EXPECT_EQ(f.ComboBox_car->itemText(0), QStringLiteral("Magazzino Centrale"));
    EXPECT_EQ(f.ComboBox_car->itemText(1), QStringLiteral("MAGAZZINO Nord"));
    EXPECT_EQ(f.ComboBox_car->itemText(2), QStringLiteral("Deposito magazzino di Transito"));
    EXPECT_EQ(f.ComboBox_car->currentIndex(), 0);
    f.ComboBox_car->setCurrentIndex(1);
    Clicca(f, QStringLiteral("Button_Tutti"));
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(g.Cella(9, r), QStringLiteral("2-Mag. Nord")) << r;
    const QStringList numeri = {"1", "*2", "*3", "*4", "5", "*6"};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(g.Cella(1, r), numeri[r - 1]) << r;
    EXPECT_EQ(g.Cella(5, 6), QString());
    EXPECT_TRUE(f.Label3->isVisible());
    // A number typed in a warehouse's quantity does not stay; a number typed as destination
    // becomes the warehouse's text.
    g.ImpostaCella(5, 1, QStringLiteral("999"));
    g.ImpostaCella(9, 3, QStringLiteral("3"));
    g.setCurrentCell(3, 9);
    f.StringGrid1Click();
    g.setCurrentCell(1, 5);
    f.StringGrid1Click();
    EXPECT_EQ(g.Cella(5, 1), QStringLiteral("20"));
    EXPECT_EQ(g.Cella(9, 3), QStringLiteral("3-Deposito Mag. di..."));
    EXPECT_EQ(g.Cella(1, 3), QStringLiteral("3"));
    // A double click on a warehouse's column puts it in the selected column of the row.
    f.StringGrid1DblClick(2, 5);
    EXPECT_EQ(g.Cella(9, 2), QStringLiteral("1-Mag. Centrale"));
    EXPECT_EQ(g.Cella(1, 2), QStringLiteral("*2"));
    // Enter on the last column goes to the origin of the next row.
    g.setCurrentCell(1, 9);
    EXPECT_TRUE(g.TastoMovimento(Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(g.currentColumn(), 8);
    Clicca(f, QStringLiteral("BitBtn2"));
  });
  EXPECT_FALSE(MovimentaMagazzini(righe_, 1, 1, 20, true, QString(), Anno, 5));
}

// With two warehouses each row with an origin is proposed the other one as destination: 2 for
// 1, 1 for any other origin; a row without origin gets none.
TEST_F(MovimentiMagazziniTest, TwoWarehousesProposeTheOtherAsDestination) {
  ArchivioArticoli->DAT.NumMagazzini = 2;
  Riga("VITE", 5, 1, 4.0);
  Riga("VITE", 5, 2, 4.0);
  Riga("VITE", 5, 0, 4.0);
  ListaMagazziniRighe(righe_);
  Gestisci([](TFormMagazz& f) {
    const platform::Griglia& g = *f.StringGrid1;
    ASSERT_EQ(g.columnCount(), 9);
    EXPECT_EQ(g.Cella(8, 0), QStringLiteral("Carica su"));
    EXPECT_EQ(g.Cella(8, 1), QStringLiteral("2-Mag. Nord"));
    EXPECT_EQ(g.Cella(8, 2), QStringLiteral("1-Mag. Centrale"));
    EXPECT_EQ(g.Cella(8, 3), QString());
    EXPECT_EQ(g.Cella(1, 1), QStringLiteral("1"));
    EXPECT_EQ(g.Cella(1, 2), QStringLiteral("2"));
    EXPECT_EQ(g.Cella(1, 3), QStringLiteral("*3"));
    Clicca(f, QStringLiteral("BitBtn2"));
  });
  EXPECT_FALSE(MovimentaMagazzini(righe_, 1, 1, 20, true, QString(), Anno, 5));
}

// The same checks on the grid's texts alone: the quantity against the origin's in the unload
// mode, no such check in the load mode, and a quantity that is no number reported.
TEST_F(MovimentiMagazziniTest, RowChecksOfTheChoiceModes) {
  Riga("DADO", 8, 1, 0.5);
  for (int tipo : {0, 2}) {
    SCOPED_TRACE(tipo);
    const StatoMovimentazione s = PreparaStatoMovimentazione(tipo);
    platform::ModelloGriglia g;
    ImpostaGrigliaMagazzini(g, s, righe_.Conta());
    RiempiGrigliaMagazzini(g, s, righe_, QStringLiteral("1|"));
    bool errore = false;
    EXPECT_EQ(ControllaRigaMagazzini(g, s, 1, errore), tipo == 0);
    EXPECT_FALSE(errore);
    EXPECT_EQ(g.Cella(1, 1), tipo == 0 ? QStringLiteral("*1") : QStringLiteral("1"));
    g.ImpostaCella(4, 1, QStringLiteral("otto"));
    EXPECT_FALSE(ControllaRigaMagazzini(g, s, 1, errore));
    EXPECT_TRUE(errore);
    EXPECT_EQ(ListaMagazziniColonna(g, s.ColonnaOrigine), QStringLiteral("1|"));
  }
}

// In the choice modes the warehouses of the origin column come back, one per row; a row left
// without a warehouse gives "0".
TEST_F(MovimentiMagazziniTest, ChoiceModesHandBackTheWarehouses) {
  Riga("VITE", 2, 1, 4.0);
  Riga("DADO", 1, 0, 0.5);
  Riga("VITE", 1, 3, 4.0);
  ListaMagazziniRighe(righe_);
  Gestisci([](TFormMagazz& f) {
    EXPECT_EQ(f.StringGrid1->Cella(8, 2), QString());
    EXPECT_EQ(f.StringGrid1->Cella(1, 2), QStringLiteral("*2"));
    f.StringGrid1DblClick(2, 6);
    EXPECT_EQ(f.StringGrid1->Cella(8, 2), QStringLiteral("2-Mag. Nord"));
    EXPECT_EQ(f.StringGrid1->Cella(1, 2), QStringLiteral("2"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  EXPECT_TRUE(MovimentaMagazzini(righe_, 2, 1, 20, true, QString(), Anno, 5));
  EXPECT_EQ(MagazziniRighe, QStringLiteral("1|2|3|"));

  ListaMagazziniRighe(righe_);
  Gestisci([](TFormMagazz& f) { Clicca(f, QStringLiteral("BitBtn1")); });
  EXPECT_TRUE(MovimentaMagazzini(righe_, 0, 1, 20, true, QString(), Anno, 5));
  EXPECT_EQ(MagazziniRighe, QStringLiteral("1|0|3|"));

  // Without the OK flag the window only shows: no OK, no "Modifica tutti", no warning.
  Gestisci([](TFormMagazz& f) {
    EXPECT_FALSE(f.BitBtn1->isVisible());
    EXPECT_FALSE(f.Button_Tutti->isVisible());
    EXPECT_EQ(f.StringGrid1->Cella(1, 2), QStringLiteral("*2"));
    EXPECT_FALSE(f.Label3->isVisible());
    Clicca(f, QStringLiteral("BitBtn2"));
  });
  EXPECT_FALSE(MovimentaMagazzini(righe_, 0, 1, 20, false, QString(), Anno, 5));
  EXPECT_EQ(MagazziniRighe, QStringLiteral("1|0|3|"));
  EXPECT_EQ(Movimenti(false).size(), 0u);
}

// A move of two rows, the third having its origin as destination: the loads on the
// destinations are written first ("CM-7", kind 12), then the unloads from the origins
// ("SM-7", kind 13), valued at the last cost with no discount; the current quantity goes up
// and down by the same amount; the caller's rows are as they were.
TEST_F(MovimentiMagazziniTest, AMoveLoadsTheDestinationsAndUnloadsTheOrigins) {
  Riga("VITE", 5, 1, 4.0);
  Riga("DADO", 2, 1, 0.5);
  Riga("VITE", 3, 2, 4.0);
  const RigheDocumento prima = righe_;
  ListaMagazziniRighe(righe_);
  Gestisci([](TFormMagazz& f) {
    f.RadioGroup1->Pulsante(1)->click();
    f.ComboBox_car->setCurrentIndex(1);
    Clicca(f, QStringLiteral("Button_Tutti"));
    f.StringGrid1DblClick(2, 7);
    EXPECT_EQ(f.StringGrid1->Cella(9, 2), QStringLiteral("3-Deposito Mag. di..."));
    EXPECT_EQ(f.StringGrid1->Cella(1, 3), QStringLiteral("*3"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  porta().Rispondi(1);
  ASSERT_TRUE(MovimentaMagazzini(righe_, 1, 7, 20, true, QStringLiteral("Trasferimento"), Anno, 5));
  EXPECT_TRUE(Messaggio(QStringLiteral("Confermi spostamento Merce")));
  EXPECT_TRUE(Messaggio(QStringLiteral("Spostamento merce effettuata")));
  EXPECT_TRUE(MagazziniRighe.isEmpty());
  EXPECT_TRUE(righe_ == prima);
  EXPECT_DOUBLE_EQ(righe_.Testa->REC.PRZ, 9.99);
  EXPECT_DOUBLE_EQ(righe_.Testa->REC.SC1, 10.0);

  const std::vector<REC_PNOT2v> giornale = Movimenti(false);
  ASSERT_EQ(giornale.size(), 4u);
  const struct {
    const char* codice;
    int tipo;
    const char* documento;
    int magazzino;
    double qta, costo;
  } attesi[] = {{"VITE", 12, "CM-7", 2, 5, 4.0},
                {"DADO", 12, "CM-7", 3, 2, 0.5},
                {"VITE", 13, "SM-7", 1, 5, 4.0},
                {"DADO", 13, "SM-7", 1, 2, 0.5}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const REC_PNOT2v& r = giornale[i];
    EXPECT_EQ(r.CodArt3, QString::fromUtf8(attesi[i].codice));
    EXPECT_EQ(int(r.TpMovPN), attesi[i].tipo);
    EXPECT_EQ(r.nBolFat, QString::fromUtf8(attesi[i].documento));
    EXPECT_EQ(int(r.PnCodProd3), attesi[i].magazzino);
    EXPECT_EQ(int(r.PnCodProd0), 0);
    EXPECT_DOUBLE_EQ(r.QTA, attesi[i].qta);
    EXPECT_NEAR(r.PnCosto, attesi[i].costo, 1e-9);
    EXPECT_NEAR(r.PnSconto, 0.0, 1e-9);
    EXPECT_NEAR(r.PnImporto, 0.0, 1e-9);
    EXPECT_EQ(r.ForCli, QStringLiteral("Trasferimento"));
    EXPECT_EQ(int(r.PNG), 20);
    EXPECT_EQ(int(r.PNM), 5);
    EXPECT_EQ(int(r.PNA), Anno);
  }
  const std::vector<REC_PNOT2v> quantita = Movimenti(true);
  ASSERT_EQ(quantita.size(), 4u);
  const double variazioni[] = {5, 2, -5, -2};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(quantita[i].QTA, variazioni[i]) << i;
  // The current quantity went up and down by the same amount; the warehouses' fields are the
  // registry's own, which the stock update does not write.
  EXPECT_DOUBLE_EQ(Giacenza("VITE"), 30);
  EXPECT_DOUBLE_EQ(Giacenza("DADO"), 5);
  EXPECT_EQ(Magazzini("VITE"), (QStringList{"20", "10", "0"}));
  EXPECT_EQ(Magazzini("DADO"), (QStringList{"5", "", ""}));
}

// Only the load, or only the unload; a row moves only with two different warehouses, even
// where the stock update would give an empty row the default code and one piece; with sale
// prices including VAT the cost carries the row's VAT.
TEST_F(MovimentiMagazziniTest, LoadOnlyAndUnloadOnly) {
  Riga("VITE", 5, 1, 4.0);
  Riga("DADO", 2, 1, 0.5);
  QtaZeroInUnoOk = true;
  CodArticoloDefaultMag = QStringLiteral("DADO");
  PrezziIvaCompresaOk = true;
  ASSERT_TRUE(EseguiSpostamento(righe_, QStringLiteral("1|1|"), QStringLiteral("2|1|"), true, false,
                                9, 21, 5, QString(), Anno));
  EXPECT_DOUBLE_EQ(Giacenza("VITE"), 35);
  ASSERT_TRUE(EseguiSpostamento(righe_, QStringLiteral("1|1|"), QStringLiteral("2|1|"), false, true,
                                10, 22, 5, QString(), Anno));
  QtaZeroInUnoOk = false;
  CodArticoloDefaultMag.clear();
  PrezziIvaCompresaOk = false;
  EXPECT_DOUBLE_EQ(Giacenza("VITE"), 30);
  EXPECT_DOUBLE_EQ(Giacenza("DADO"), 5);
  const std::vector<REC_PNOT2v> giornale = Movimenti(false);
  ASSERT_EQ(giornale.size(), 2u);
  EXPECT_EQ(giornale[0].nBolFat, QStringLiteral("CM-9"));
  EXPECT_EQ(int(giornale[0].TpMovPN), 12);
  EXPECT_EQ(int(giornale[0].PnCodProd3), 2);
  EXPECT_EQ(giornale[1].nBolFat, QStringLiteral("SM-10"));
  EXPECT_EQ(int(giornale[1].TpMovPN), 13);
  EXPECT_EQ(int(giornale[1].PnCodProd3), 1);
  for (const REC_PNOT2v& r : giornale) {
    EXPECT_EQ(r.CodArt3, QStringLiteral("VITE"));
    EXPECT_EQ(r.ForCli, QStringLiteral("Spostamento merce fra magazzini"));
    EXPECT_NEAR(r.PnCosto, 4.88, 1e-9);  // 4.00 x 1.22
  }
}

// "No" to the confirmation: nothing is written and the result is false.
TEST_F(MovimentiMagazziniTest, AnsweringNoWritesNothing) {
  Riga("VITE", 5, 1, 4.0);
  ListaMagazziniRighe(righe_);
  Gestisci([](TFormMagazz& f) {
    f.StringGrid1->ImpostaCella(9, 1, QStringLiteral("2"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  porta().Rispondi(2);
  EXPECT_FALSE(MovimentaMagazzini(righe_, 4, 3, 20, true, QString(), Anno, 5));
  EXPECT_TRUE(MagazziniRighe.isEmpty());
  EXPECT_FALSE(QFile::exists(NomeFilePnotaMag(Anno, false)));
  EXPECT_DOUBLE_EQ(Giacenza("VITE"), 30);
  EXPECT_FALSE(Messaggio(QStringLiteral("Spostamento merce effettuata")));
}

// Another station writing the year's journal: the load cannot be recorded, the articles it
// changed are put back, and the person is told to move the goods later.
TEST_F(MovimentiMagazziniTest, ALockedJournalLeavesNothingMoved) {
  Riga("VITE", 5, 1, 4.0);
  Riga("DADO", 2, 1, 0.5);
  const RigheDocumento prima = righe_;
  ModoRete = true;
  NumPostazione = 2;
  NumPostazioni = 9;
  ASSERT_TRUE(CreaRecMultiUt(1));
  NumPostazione = 3;
  ASSERT_EQ(BloccaFileMultiUt(SlotPnotaMag(Anno), false), 0);
  NumPostazione = 2;
  for (int k = 0; k < 8; ++k) porta().Rispondi(2);
  EXPECT_FALSE(EseguiSpostamento(righe_, QStringLiteral("1|1|"), QStringLiteral("2|3|"), true, true,
                                 4, 20, 5, QStringLiteral("Trasferimento"), Anno));
  porta().risposte.clear();
  NumPostazione = 3;
  SbloccaFileMultiUt(SlotPnotaMag(Anno), false, false);
  NumPostazione = 2;
  ModoRete = false;
  EXPECT_TRUE(
      Messaggio(QStringLiteral("§§§ Nell'aggiornamento del Magazzino [Trasferimento] "
                               "Esegui successivamente l'aggiornamento")))
      << porta().testiMostrati().join('\n').toStdString();
  EXPECT_FALSE(Messaggio(QStringLiteral("Spostamento merce effettuata")));
  EXPECT_DOUBLE_EQ(Giacenza("VITE"), 30);
  EXPECT_DOUBLE_EQ(Giacenza("DADO"), 5);
  EXPECT_EQ(Movimenti(false).size(), 0u);
  EXPECT_EQ(Movimenti(true).size(), 0u);
  EXPECT_TRUE(righe_ == prima);
}

// The disk fills while the unload is written, after the load was: the load is undone too, and
// the journal, the quantity movements and the articles are as they were.
TEST_F(MovimentiMagazziniTest, AFullDiskAtTheUnloadUndoesTheLoad) {
  Riga("VITE", 5, 1, 4.0);
  Riga("DADO", 2, 1, 0.5);
  // The journal made larger than any other file, so the file-size limit lets every other write
  // through and stops the journal once the load's two rows are in.
  qint64 massimo = 0;
  for (const QFileInfo& f : QDir(DirArchivi).entryInfoList(QDir::Files))
    massimo = std::max(massimo, f.size());
  REC_PNOT2v r;
  r.PNA = Anno;
  r.QTA = 1;
  r.CodArt3 = QStringLiteral("ALTRO");
  while (QFileInfo(NomeFilePnotaMag(Anno, false)).size() < massimo + 60000)
    ASSERT_TRUE(AccodaRecPnotaMag(r, false));
  QFile f(NomeFilePnotaMag(Anno, false));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray giornalePrima = f.readAll();
  f.close();
  {
    const test::DiscoPieno pieno(
        static_cast<rlim_t>(giornalePrima.size() + 2 * DimRecPnotaMag + 100));
    EXPECT_FALSE(EseguiSpostamento(righe_, QStringLiteral("1|1|"), QStringLiteral("2|3|"), true,
                                   true, 5, 20, 5, QStringLiteral("Trasferimento"), Anno));
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll() == giornalePrima);
  f.close();
  EXPECT_EQ(Movimenti(true).size(), 0u);
  EXPECT_DOUBLE_EQ(Giacenza("VITE"), 30);
  EXPECT_DOUBLE_EQ(Giacenza("DADO"), 5);
  EXPECT_TRUE(Messaggio(QStringLiteral("Esegui successivamente l'aggiornamento")));
  EXPECT_FALSE(Messaggio(QStringLiteral("Spostamento merce effettuata")));
}

// Killed just before each of its writes (then the start's recovery) or with the disk full from
// each write on, the data folder is byte for byte as before the move or as after it: no load
// without its unload, and from "before" moving again gives "after" exactly.
TEST_F(MovimentiMagazziniTest, TheMoveIsOneActAtEveryWrite) {
  Riga("VITE", 5, 1, 4.0);
  Riga("DADO", 2, 1, 0.5);
  test::Attacco a;
  a.radice = DirProgramma;
  a.ricarica = [] {
    Ricarica(ArchivioArticoli);
    ArchivioArticoli->DAT.NumMagazzini = 3;
  };
  a.operazione = [this] {
    EseguiSpostamento(righe_, QStringLiteral("1|1|"), QStringLiteral("2|3|"), true, true, 6, 20, 5,
                      QStringLiteral("Trasferimento"), Anno);
  };
  const test::EsitoAttacco e = test::AttaccaOperazione(a);
  EXPECT_GE(e.scritture, 4);
  EXPECT_GT(e.finitiPrima, 0);
  a.ricarica();
  EXPECT_DOUBLE_EQ(Giacenza("VITE"), 30);
  EXPECT_DOUBLE_EQ(Giacenza("DADO"), 5);
  const std::vector<REC_PNOT2v> giornale = Movimenti(false);
  ASSERT_EQ(giornale.size(), 4u);
  EXPECT_EQ(giornale[0].nBolFat, QStringLiteral("CM-6"));
  EXPECT_EQ(giornale[3].nBolFat, QStringLiteral("SM-6"));
}

}  // namespace
}  // namespace qo
