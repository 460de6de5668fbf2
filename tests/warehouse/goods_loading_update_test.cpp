// The update of the warehouse from the goods loading rows, read back from the articles
// registry and the warehouse journal; a stock update that fails; the questions that stop an
// update; the load number text; the work file name; the production work file lines. Expected
// figures are worked out by hand from the rules of a manual load (kind 2: the stock grows by
// the quantity, the cost becomes the last cost).

#include "warehouse/loading/goods_loading_update.h"

#include "documents/store/document.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/element_text.h"
#include "registry/standard_registries_fixture.h"
#include "support/full_disk.h"
#include "warehouse/warehouse_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qo {
namespace {

double Numero(const QString& testo) {
  QString t = testo.trimmed();
  t.remove(QLatin1Char('.'));
  return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

class CaricoTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;
    NumPostazioni = 1;
    Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite M6"}, {22, "10"}, {28, "5,00"}});
    Aggiungi(ArchivioArticoli, {{1, "DADO"}, {3, "Dado"}, {22, "4"}});
    Ricarica(ArchivioArticoli);
  }

  static void Riga(RigheDocumento& righe, const char* codice, double qta, double costo) {
    Rec_DettFatt2v r;
    r.CodArt = QString::fromLatin1(codice);
    r.DSCR = QStringLiteral("Descrizione ") + r.CodArt;
    r.UM3 = QStringLiteral("pz");
    r.QTA1 = qta;
    r.PRZ = costo;
    r.CstUlt = costo;
    r.IVA3 = 22;
    righe.Accoda(r);
  }
  static DatiCarico Dati(const char* numero, int utente) {
    DatiCarico d;
    d.NumeroCampo = QString::fromLatin1(numero);
    d.Data = QDate(2024, 3, 15);
    d.Riferimento = QStringLiteral("da Inventario");
    d.Categoria1 = 1;
    d.Categoria2 = 2;
    d.Categoria3 = 3;
    d.Utente = utente;
    return d;
  }

  QString Campo(const char* codice, int numero) {
    RecArchivio* a = ArchivioArticoli;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      if (LeggiCampoElementoNumPulito(a, e, 1) != QString::fromLatin1(codice)) continue;
      QString testo;
      if (!ApriArchivio(a, false, true)) return QStringLiteral("(archivio non aperto)");
      LeggiAnagrafica(a, e->NUM_REC, testo);
      ChiudiArchivio(a);
      return LeggiCampoNumPulito(a, REC_254{testo}, numero);
    }
    return QStringLiteral("(articolo assente)");
  }
  double Valore(const char* codice, int numero) { return Numero(Campo(codice, numero)); }

  static std::vector<REC_PNOT2v> Movimenti() {
    std::vector<REC_PNOT2v> righe;
    if (!ApriPnotaMag(2024, true, false)) return righe;
    REC_PNOT2v r;
    for (int i = 1; LeggiRecPnotaMag(r, i); ++i) righe.push_back(r);
    ChiudiPnot(2024);
    return righe;
  }
};

TEST_F(CaricoTest, ALoadMovesStockAndJournalOnceAndAdvancesTheNumber) {
  RigheDocumento righe;
  Riga(righe, "VITE6", 3, 6.0);
  Riga(righe, "DADO", 2, 1.5);
  CaricoUltimoNumero = 7;
  ASSERT_EQ(RegistraCaricoRighe(righe, Dati("7", 5), 0, QStringLiteral("Carico Movimenti")),
            EsitoCarico::Registrato);
  EXPECT_EQ(CaricoUltimoNumero, 8);
  EXPECT_EQ(righe.Conta(), 2) << "the caller empties the grid";

  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 13.0);  // 10 + 3
  EXPECT_DOUBLE_EQ(Valore("DADO", 22), 6.0);    // 4 + 2
  EXPECT_DOUBLE_EQ(Valore("VITE6", 28), 6.0) << "the load's cost is the last cost";
  EXPECT_DOUBLE_EQ(Valore("VITE6", 29), 5.0) << "the old last cost moved back";

  const auto giornale = Movimenti();
  ASSERT_EQ(giornale.size(), 2u);
  for (const REC_PNOT2v& r : giornale) {
    EXPECT_EQ(r.TpMovPN, 2);
    EXPECT_EQ(r.nBolFat, QStringLiteral("I-7/U05"));
    EXPECT_EQ(r.ForCli, QStringLiteral("da Inventario"));
    EXPECT_EQ(r.PnCodCli1, 1);
    EXPECT_EQ(r.PnCodCli2, 2);
    EXPECT_EQ(r.PnCodCli3, 3);
    EXPECT_EQ(r.PNG, 15);
    EXPECT_EQ(r.PNM, 3);
    EXPECT_EQ(r.PNA, 2024);
  }
  EXPECT_EQ(giornale[0].CodArt3, QStringLiteral("VITE6"));
  EXPECT_DOUBLE_EQ(giornale[0].QTA, 3.0);
  EXPECT_DOUBLE_EQ(giornale[0].PnCosto, 6.0);
  EXPECT_EQ(giornale[1].CodArt3, QStringLiteral("DADO"));
  EXPECT_DOUBLE_EQ(giornale[1].QTA, 2.0);

  // A second load of the same articles (another station after this one) adds to the first.
  RigheDocumento seconde;
  Riga(seconde, "VITE6", 1, 6.0);
  Riga(seconde, "DADO", 4, 1.5);
  ASSERT_EQ(RegistraCaricoRighe(seconde, Dati("8", 0), 0, QStringLiteral("Carico Movimenti")),
            EsitoCarico::Registrato);
  EXPECT_EQ(CaricoUltimoNumero, 9);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 14.0);
  EXPECT_DOUBLE_EQ(Valore("DADO", 22), 10.0);
  const auto tutti = Movimenti();
  ASSERT_EQ(tutti.size(), 4u);
  EXPECT_EQ(tutti[3].nBolFat, QStringLiteral("I-8"));
  EXPECT_TRUE(porta().messaggi.empty())
      << porta().testiMostrati().join(QLatin1Char('|')).toStdString();
}

TEST_F(CaricoTest, AFailedStockUpdateRecordsNothingAndKeepsRowsAndNumber) {
  // The journal made larger than any registry file, so that the file-size limit stops the
  // journal's append.
  qint64 massimo = 0;
  for (const QFileInfo& f : QDir(DirArchivi).entryInfoList(QDir::Files))
    massimo = std::max(massimo, f.size());
  REC_PNOT2v r;
  r.PNA = 2024;
  r.QTA = 1;
  while (QFileInfo(NomeFilePnotaMag(2024, false)).size() < massimo + 2000)
    ASSERT_TRUE(AccodaRecPnotaMag(r, false));
  const qint64 prima = QFileInfo(NomeFilePnotaMag(2024, false)).size();

  RigheDocumento righe;
  Riga(righe, "VITE6", 3, 6.0);
  Riga(righe, "DADO", 2, 1.5);
  const RigheDocumento copia = righe;
  CaricoUltimoNumero = 7;
  {
    test::DiscoPieno pieno(prima + 100);
    EXPECT_EQ(RegistraCaricoRighe(righe, Dati("7", 0), 0, QStringLiteral("Carico Movimenti")),
              EsitoCarico::Fallito);
  }
  EXPECT_EQ(CaricoUltimoNumero, 7) << "the number does not advance";
  EXPECT_TRUE(righe == copia) << "the rows stay for a later try";
  EXPECT_EQ(QFileInfo(NomeFilePnotaMag(2024, false)).size(), prima);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 10.0) << "the act undid the stock";
  EXPECT_DOUBLE_EQ(Valore("DADO", 22), 4.0);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 28), 5.0);
  QStringList testi;
  for (const auto& m : porta().messaggi) testi << m.testo;
  EXPECT_TRUE(testi.join(QLatin1Char('|')).contains(QStringLiteral(
      "§§§ Nell'aggiornamento del Magazzino [Carico: da Inventario N=7] Esegui successivamente "
      "l'aggiornamento")))
      << testi.join(QLatin1Char('|')).toStdString();

  // The next try, with room on the disk, posts the load once.
  porta().messaggi.clear();
  ASSERT_EQ(RegistraCaricoRighe(righe, Dati("7", 0), 0, QStringLiteral("Carico Movimenti")),
            EsitoCarico::Registrato);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 13.0);
  EXPECT_DOUBLE_EQ(Valore("DADO", 22), 6.0);
  EXPECT_EQ(CaricoUltimoNumero, 8);
}

TEST_F(CaricoTest, QuestionsAndEmptyRowsStopTheUpdate) {
  RigheDocumento vuote;
  EXPECT_EQ(RegistraCaricoRighe(vuote, Dati("1", 0), 0, QString()), EsitoCarico::NonEseguito);

  RigheDocumento righe;
  Riga(righe, "VITE6", 3, 6.0);
  porta().Rispondi(2);  // "No" to the lire/euro question
  EXPECT_EQ(RegistraCaricoRighe(righe, Dati("1", 0), 1, QString()), EsitoCarico::NonEseguito);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("C'è stata una conversione Euro-Lire, confermi Aggiornamento"));
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 10.0);
  EXPECT_TRUE(Movimenti().empty());

  porta().Rispondi(1);
  EXPECT_EQ(RegistraCaricoRighe(righe, Dati("1", 0), -1, QString()), EsitoCarico::Registrato);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 13.0);
}

TEST_F(CaricoTest, LoadNumberTextAndWorkFile) {
  struct Caso {
    const char* numero;
    int utente;
    int postazioni;
    const char* atteso;
  };
  const Caso casi[] = {{"7", 5, 1, "7/U05"},
                       {"12", 5, 9, "3/12/U05"},
                       {"12", 0, 9, "3/12"},
                       {"12", 0, 1, "12"},
                       {"", 5, 9, ""}};
  NumPostazione = 3;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.atteso);
    NumPostazioni = c.postazioni;
    EXPECT_EQ(NumeroCarico(QString::fromLatin1(c.numero), c.utente), QString::fromLatin1(c.atteso));
  }
  EXPECT_EQ(NomeFileUscitaCarico(5), DirArchivi + QStringLiteral("/AppUscIv05.tmp"));
  EXPECT_TRUE(NomeFileUscitaCarico(0).endsWith(QStringLiteral("/AppUscIv.tmp")));
  EXPECT_NE(QFileInfo(NomeFileUscitaCarico(0)).absolutePath(),
            QFileInfo(DirArchivi).absoluteFilePath());
}

TEST_F(CaricoTest, ProductionWorkFileLines) {
  using namespace colcarico;
  RigheCarico righe(3);
  righe[0][Codice] = QStringLiteral("VITE6");
  righe[0][Descrizione] = QStringLiteral("Vite\tM6");
  righe[0][Quantita] = QStringLiteral("-3");
  righe[0][Um] = QStringLiteral("pz");
  righe[0][PrimaAggiuntiva] = QStringLiteral(" uno ");
  righe[0][PrimaCategoria] = QStringLiteral("12-Ferramenta");
  righe[1][Descrizione] = QStringLiteral("solo testo");
  righe[1][Quantita] = QStringLiteral("5");
  // The third row is blank: not a used row.
  const QStringList linee =
      RigheFileProduzioneCarico(righe, QStringLiteral("7"), QDate(2024, 3, 15));
  ASSERT_EQ(linee.size(), 44);
  EXPECT_EQ(linee[0], QStringLiteral("VITE6"));
  EXPECT_EQ(linee[1], QStringLiteral("ViteM6")) << "control characters removed";
  EXPECT_EQ(linee[2], QStringLiteral("3"));
  EXPECT_EQ(linee[3], QStringLiteral("pz"));
  EXPECT_TRUE(linee[4] == QStringLiteral("7/2024") || linee[4] == QStringLiteral("7/24"));
  EXPECT_EQ(linee[5], QStringLiteral("uno"));
  EXPECT_EQ(linee[17], QStringLiteral("12-Ferramenta"));
  EXPECT_EQ(linee[21], QString());
  EXPECT_EQ(linee[22 + 2], QStringLiteral("-5"));
  EXPECT_EQ(linee[22 + 1], QStringLiteral("solo testo"));
}

}  // namespace
}  // namespace qo
