// The numbers that a posting hands out (the next sale and unloading numbers)
// are in the last-values file "qoultima.dat" as soon as the posting is done: a program killed
// after a posted sale, started again (the values back to their start values and loaded from
// the file, without the save of a normal end), gives the next sale the next number. The file
// is read back as plain lines (the number of the sale on line 14, of the unloading on line 403),
// and a save that fails leaves the sale posted.

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/last_used_values_numbers.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "retail/completion/sale_completion.h"
#include "retail/completion/sale_files.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

class NumeriRegistratiTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;
    NumPostazioni = 1;
    ImpostaDefaultParametri(TipoEditorVendita);
    TipoParametriEditor = TipoEditorVendita;
    Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite M6"}, {22, "10"}});
    Ricarica(ArchivioArticoli);
  }
  void TearDown() override {
    platform::ImpostaPuntoDiScrittura({});
    RegistriStandardTest::TearDown();
  }

  // A sale (or unloading) of 2 VITE6 under the number given.
  static Vendita UnaVendita(int modo, int numero) {
    Vendita v;
    v.stato.ModoVendita = modo;
    v.stato.Riferimento = QStringLiteral("Banco");
    v.stato.Numero = numero;
    v.stato.Data = QDate(2024, 3, 15);
    v.stato.AggiornaQuantita = true;
    Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("VITE6");
    r.DSCR = QStringLiteral("Vite M6");
    r.QTA1 = 2;
    r.PRZ = 1.22;
    r.IVA3 = 22;
    v.righe.Accoda(r);
    return v;
  }
  // The lines of the own last-values file as stored (CR LF line ends).
  static QStringList RigheFile() {
    QFile f(PercorsoFileSys(FileUltima));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList righe = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!righe.isEmpty() && righe.back().isEmpty()) righe.removeLast();
    return righe;
  }
  // What a start after a kill does: the values at their start values, then the file loaded.
  static void RiavvioDopoInterruzione() {
    AzzeraStatoUltima();
    RicaricaUltima();
  }
  static double Giacenza() {
    RecArchivio* a = ArchivioArticoli;
    QString testo;
    if (a->PE == nullptr || !ApriArchivio(a, false, true)) return -999;
    LeggiAnagrafica(a, a->PE->NUM_REC, testo);
    ChiudiArchivio(a);
    return ConvertiReale(LeggiCampoNumPulito(a, REC_254{testo}, 22), 17);
  }
};

// A fresh installation (no file yet) and one that ran before (its file saved at the last end
// with other values): after each posting the next number is on its line, and only that line
// of an existing file changed.
TEST_F(NumeriRegistratiTest, APostedSaleOrUnloadingKeepsItsNextNumberAcrossAKill) {
  struct Caso {
    const char* nome;
    bool filePrima;
    int modo;
    int riga;
    int* numero;
  };
  const Caso casi[] = {
      {"sale, no file yet", false, 1, 14, &VenditaUltimoNumero},
      {"sale, file of the last end", true, 1, 14, &VenditaUltimoNumero},
      {"unloading, file of the last end", true, 0, 403, &ScaricoUltimoNumero},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    QFile::remove(PercorsoFileSys(FileUltima));
    AzzeraStatoUltima();
    QStringList prima;
    if (c.filePrima) {
      *c.numero = 7;
      VenditaDescrizione = QStringLiteral("Vendita di prova");
      ASSERT_TRUE(SaveUltima());
      prima = RigheFile();
      ASSERT_EQ(prima.size(), 832);
      ASSERT_EQ(prima[c.riga - 1], QStringLiteral("7"));
      // Changed since the last end and not saved: a kill loses it, as before.
      VenditaDescrizione = QStringLiteral("Non salvata");
    }

    Vendita v = UnaVendita(c.modo, 7);
    ASSERT_TRUE(ConcludiVendita(v));
    EXPECT_EQ(*c.numero, 8);
    const QStringList dopo = RigheFile();
    ASSERT_GE(dopo.size(), c.riga);
    EXPECT_EQ(dopo[c.riga - 1], QStringLiteral("8"));
    if (c.filePrima) {
      ASSERT_EQ(dopo.size(), prima.size());
      for (int i = 0; i < dopo.size(); ++i)
        if (i != c.riga - 1) EXPECT_EQ(dopo[i], prima[i]) << "line " << i + 1;
    }

    RiavvioDopoInterruzione();
    EXPECT_EQ(*c.numero, 8);
    if (c.filePrima) EXPECT_EQ(VenditaDescrizione, QStringLiteral("Vendita di prova"));
    // The next sale of the new run takes 8 and leaves 9.
    Vendita seguente = UnaVendita(c.modo, *c.numero);
    ASSERT_TRUE(ConcludiVendita(seguente));
    RiavvioDopoInterruzione();
    EXPECT_EQ(*c.numero, 9);
  }
  EXPECT_DOUBLE_EQ(Giacenza(), 10 - 6 * 2);
}

// The file cannot be written: the sale stays posted (stock down, number advanced for this
// run) and the failed save is reported naming the file.
TEST_F(NumeriRegistratiTest, AFailedNumberSaveIsReportedAndTheSaleStaysPosted) {
  VenditaUltimoNumero = 7;
  ASSERT_TRUE(SaveUltima());
  platform::ImpostaPuntoDiScrittura([](const QString& percorso, qint64) {
    return !percorso.endsWith(FileUltima, Qt::CaseInsensitive);
  });
  Vendita v = UnaVendita(1, 7);
  EXPECT_TRUE(ConcludiVendita(v));
  platform::ImpostaPuntoDiScrittura({});
  EXPECT_EQ(VenditaUltimoNumero, 8);
  EXPECT_DOUBLE_EQ(Giacenza(), 8);
  EXPECT_TRUE(porta().testiMostrati().join(QLatin1Char('\n')).contains(FileUltima))
      << porta().testiMostrati().join(QLatin1Char('\n')).toStdString();
  porta().messaggi.clear();
  EXPECT_EQ(RigheFile().value(13), QStringLiteral("7"));
}

// Sales an off-line station left (numbers 7 to 9), posted on the main station in one batch:
// the next number, 10, is in the file once the batch is posted.
TEST_F(NumeriRegistratiTest, PostedOffLineSalesKeepTheNextNumberAcrossAKill) {
  VenditaUltimoNumero = 3;
  ASSERT_TRUE(SaveUltima());
  CartellaOffLine = DirDati + QStringLiteral("/OffLine");
  ASSERT_TRUE(QDir().mkpath(CartellaOffLine));
  ModoOffLine = 1;
  for (int n = 7; n <= 9; ++n) ASSERT_FALSE(SalvaVenditaSuFile(UnaVendita(1, n), false).isEmpty());
  ModoOffLine = 2;
  EXPECT_EQ(ContabilizzaVenditeOffLine(), 3);
  porta().messaggi.clear();
  EXPECT_EQ(RigheFile().value(13), QStringLiteral("10"));
  RiavvioDopoInterruzione();
  EXPECT_EQ(VenditaUltimoNumero, 10);
  EXPECT_DOUBLE_EQ(Giacenza(), 10 - 3 * 2);
}

}  // namespace
}  // namespace qo
