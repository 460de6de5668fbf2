/*
 * Exercises three helpers: the last choices kept on disk for each user, the copy file used to
 * paste or merge parameter grids, and the check-letter coding of numbers. The choices live in
 * globals, so loading and saving move values between those globals and the file picked by the
 * active user number. In these tests a load comes before the file name is used or a save is made.
 * The grid tests go through a copy file chosen by a bool, and the coding tests need no fixture.
 */
#include "documents/types/last_used_choices.h"

#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "foundation/globals.h"
#include "foundation/users/users.h"
#include "platform/file_io.h"
#include "registry/values/check_letters.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFileInfo>

namespace qo {
namespace {

class UltimeSceltTest : public test::AmbienteTest {
 protected:
  // User management is on and the user number is fixed, because both globals decide whose choices
  // are read. They outlive a test, so TearDown puts them back to off and 0.
  void SetUp() override {
    AmbienteTest::SetUp();
    BollettariCorrenti.fill(0);
    GestioneUtentiAttiva = true;
    NumUtenteAttivo = 3;
  }
  void TearDown() override {
    GestioneUtentiAttiva = false;
    NumUtenteAttivo = 0;
    AmbienteTest::TearDown();
  }
};

TEST_F(UltimeSceltTest, OgniUtenteHaLeSueScelte) {
  CaricaUltimeScelteDoc(NomeFileSysDoc(TipoDocFattura));
  EXPECT_FALSE(UltimeScelteTrovate);
  EXPECT_TRUE(QFileInfo(NomeFileUltimeScelteDi(NomeFileUltimeScelte))
                  .fileName()
                  .startsWith(QStringLiteral("SysFatA_Ultm_")));
  PaginaEditorUltima = 4;
  SostituzioneAggiornaQta = false;
  RipartizioneIva = 2;
  MostraFoto = true;
  ASSERT_TRUE(SalvaUltimeScelteDoc());
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(NomeFileUltimeScelteDi(NomeFileUltimeScelte), righe));
  // The file is plain text with one value per line, so a value is known only by its position: the
  // page is at index 0, the VAT split at 13, the photo flag at 15.
  ASSERT_EQ(righe.size(), 18);
  EXPECT_EQ(righe[0], QStringLiteral("4"));
  EXPECT_EQ(righe[3], QStringLiteral("1"));  // inverted flag off
  EXPECT_EQ(righe[13], QStringLiteral("2"));
  EXPECT_EQ(righe[15], QStringLiteral("1"));

  // Another user starts from nothing and keeps his own file.
  NumUtenteAttivo = 4;
  PaginaEditorUltima = 0;
  CaricaUltimeScelteDoc(NomeFileSysDoc(TipoDocFattura));
  EXPECT_FALSE(UltimeScelteTrovate);
  EXPECT_EQ(PaginaEditorUltima, 0);  // a missing file leaves the values
  PaginaEditorUltima = 7;
  ASSERT_TRUE(SalvaUltimeScelteDoc());

  // The global still holds 7 from user 4, so reading 4 below proves that the value came from user
  // 3's file.
  NumUtenteAttivo = 3;
  CaricaUltimeScelteDoc(NomeFileSysDoc(TipoDocFattura));
  EXPECT_TRUE(UltimeScelteTrovate);
  EXPECT_EQ(PaginaEditorUltima, 4);
  EXPECT_FALSE(SostituzioneAggiornaQta);
  EXPECT_EQ(RipartizioneIva, 2);
  EXPECT_TRUE(MostraFoto);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(UltimeSceltTest, ScritturaImpossibileSegnalata) {
  CaricaUltimeScelteDoc(NomeFileSysDoc(TipoDocFattura));
  // A folder created at the file's own path makes the write fail; the save must then return false
  // and leave a message.
  ASSERT_TRUE(QDir().mkpath(NomeFileUltimeScelteDi(NomeFileUltimeScelte)));
  EXPECT_FALSE(SalvaUltimeScelteDoc());
  EXPECT_FALSE(porta().messaggi.empty());
}

TEST_F(UltimeSceltTest, CopiaIncollaEUnisciDellaGriglia) {
  EXPECT_FALSE(CopiaGrigliaPresente(true));
  const GrigliaTesti origine = {
      {QStringLiteral("N."), QStringLiteral("Domanda"), QStringLiteral("Risposta")},
      {QStringLiteral("1"), QStringLiteral("Porto"), QString()},
      {QStringLiteral("2"), QStringLiteral("Vettore"), QStringLiteral("DHL")}};
  ASSERT_TRUE(CopiaGrigliaParametri(true, 5, origine));
  EXPECT_TRUE(CopiaGrigliaPresente(true));
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(PercorsoCopiaGriglia(true), righe));
  // Layout of the copy: the payments number at index 0, the marker at 11, then the row count and
  // the column count, here 3 and 3.
  EXPECT_EQ(righe[0], QStringLiteral("5"));
  EXPECT_EQ(righe[11], QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(righe[12], QStringLiteral("3"));
  EXPECT_EQ(righe[13], QStringLiteral("3"));

  // Pasting takes the copy's size and cells.
  int pagamenti = 0;
  GrigliaTesti griglia = {{QStringLiteral("x")}};
  ASSERT_TRUE(IncollaGrigliaParametri(true, false, pagamenti, griglia));
  EXPECT_EQ(pagamenti, 5);
  EXPECT_EQ(griglia, origine);

  // Merging keeps the cells the copy leaves empty, and a "Pagamenti" of 0.
  ASSERT_TRUE(CopiaGrigliaParametri(true, 0, origine));
  // This grid has two rows and the copy three, so the merge must also add a row: "Franco" stays
  // because the copy's cell is empty, while "DHL" arrives with the new row.
  GrigliaTesti proprio = {
      {QStringLiteral("N."), QStringLiteral("Domanda"), QStringLiteral("Risposta")},
      {QStringLiteral("1"), QStringLiteral("Porto"), QStringLiteral("Franco")}};
  pagamenti = 9;
  ASSERT_TRUE(IncollaGrigliaParametri(true, true, pagamenti, proprio));
  EXPECT_EQ(pagamenti, 9);
  ASSERT_EQ(proprio.size(), 3u);
  EXPECT_EQ(proprio[1][2], QStringLiteral("Franco"));
  EXPECT_EQ(proprio[2][2], QStringLiteral("DHL"));
  // The merge is written back as the copy.
  GrigliaTesti riletta;
  ASSERT_TRUE(IncollaGrigliaParametri(true, false, pagamenti, riletta));
  EXPECT_EQ(riletta, proprio);
}

TEST_F(UltimeSceltTest, CopiaSenzaMarcatoreODimensioniAssurde) {
  QStringList righe;
  // 1100 lines without the marker run past the 1001 lines mentioned below. The paste still returns
  // true, but gives an empty grid and a message.
  for (int i = 0; i < 1100; ++i) righe << QStringLiteral("riga");
  ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoCopiaGriglia(false), righe));
  int pagamenti = 0;
  GrigliaTesti griglia;
  ASSERT_TRUE(IncollaGrigliaParametri(false, false, pagamenti, griglia));
  EXPECT_TRUE(griglia.empty());  // what follows the 1001 lines is no count
  EXPECT_FALSE(porta().messaggi.empty());

  // The marker is at index 1 here, so it is searched for and not expected at 11. The row count
  // 999999999 is cut to 10000, and the two cells present fill the first row.
  ASSERT_TRUE(platform::SalvaRigheTesto(
      PercorsoCopiaGriglia(false),
      {QString(), QStringLiteral("ScNfilVx9Ukj"), QStringLiteral("999999999"), QStringLiteral("2"),
       QStringLiteral("a"), QStringLiteral("b")}));
  porta().messaggi.clear();
  ASSERT_TRUE(IncollaGrigliaParametri(false, false, pagamenti, griglia));
  EXPECT_EQ(griglia.size(), 10000u);
  EXPECT_EQ(griglia[0], (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(LettereControllo, CoppieDiNumeriCodificate) {
  EXPECT_EQ(CodFiscCarattereControllo(QString()), QStringLiteral("*"));
  EXPECT_EQ(CodFiscCarattereControllo(QStringLiteral("a1")), QStringLiteral("*"));
  EXPECT_EQ(CodFiscCarattereControllo(QStringLiteral("A B")), QStringLiteral("*"));
  // "12": 1 at an odd position weighs 0, 2 at an even one 2: "C".
  EXPECT_EQ(CodificaNumeroControllo(12), QStringLiteral("C12"));
  EXPECT_EQ(CodificaNumeroControllo(0), QString());
  EXPECT_EQ(CodificaCoppiaNumeri(0, 0), QStringLiteral("|"));
  // Starting from -1 shows that decoding really writes the second number, even when it is 0.
  int secondo = -1;
  EXPECT_EQ(DecodificaCoppiaNumeri(CodificaCoppiaNumeri(0, 0), secondo), 0);
  EXPECT_EQ(secondo, 0);
  EXPECT_EQ(DecodificaCoppiaNumeri(CodificaCoppiaNumeri(4711, 12), secondo), 4711);
  EXPECT_EQ(secondo, 12);
  bool errore = false;
  // The right letter for 12 is C, so D12 is refused with 0, the same result a coded zero gives.
  EXPECT_EQ(DecodificaNumeroControllo(QStringLiteral("D12"), errore), 0);  // letter altered
  EXPECT_FALSE(VerificaCarattereControllo(QStringLiteral("D12")));
}

}  // namespace
}  // namespace qo
