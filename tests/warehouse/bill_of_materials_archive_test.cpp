// The bill-of-materials files: the 300-byte record against a golden image made with Python's
// struct module from the record's table of offsets, and the chains of the KEY, DTT and dbd
// files (reuse, freeing, damaged chains).

#include "documents/store/bill_of_materials_archive.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "foundation/files/chained_records.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "printing/printing_services.h"
#include "registry/standard_registries_fixture.h"
#include "support/file_helpers.h"
#include "warehouse/document_stock_services.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace qo {
namespace {

// next 99999999, article 12, product 7, "N", Qta 2.5, Sfrido 10, Costo 1.25, 8 reserved
// zero bytes, TipoPdp 3, text "VITE6~pz~2|R1~" (14 bytes), the rest zero.
const QByteArray ComponenteOro =
    QByteArray::fromHex(
        "ffe0f5050c000000070000004e00000000000004400000000000002440000000"
        "000000f43f0000000000000000030e56495445367e707a7e327c52317e000000") +
    QByteArray(300 - 64, '\0');

using test::Intero;
using test::LeggiFile;

ArtcDbase Nodo(const char* codice, double qta) {
  ArtcDbase n;
  n.Rec.CodArt = QString::fromLatin1(codice);
  n.Rec.UM3 = QStringLiteral("pz");
  n.Rec.Qta = qta;
  return n;
}

class DistinteTest : public test::RegistriStandardTest {
 protected:
  QString Dtt() const { return NomeFileDistinta(QStringLiteral("DTT")); }
  QString Key() const { return NomeFileDistinta(QStringLiteral("KEY")); }
  // The chain's record numbers from the first.
  std::vector<std::int32_t> Catena(std::int32_t primo) const {
    const QByteArray b = LeggiFile(Dtt());
    std::vector<std::int32_t> numeri;
    for (std::int32_t n = primo; n != FineCatenaRecord && numeri.size() < 50;
         n = Intero(b, qsizetype(n) * DimRecDistinta))
      numeri.push_back(n);
    return numeri;
  }
  void Salva(std::int32_t prodotto, std::initializer_list<const char*> codici) {
    SvuotaListaDistinta();
    double q = 1;
    for (const char* c : codici) ListaDistinta.push_back(Nodo(c, q++));
    ASSERT_TRUE(SalvaDistintaArticolo(prodotto));
  }
};

TEST(RecordDistinta, StoredBytesAndBack) {
  RecArtcDbase2v c;
  c.CodArt = QStringLiteral("VITE6");
  c.UM3 = QStringLiteral("pz");
  c.Formula3 = QStringLiteral("2|R1");
  c.Qta = 2.5;
  c.Sfrido = 10.0;
  c.Costo = 1.25;
  c.TipoPdp = 3;
  EXPECT_EQ(CodificaComponente(c, 12, 7).toHex(), ComponenteOro.toHex());
  const RecArtcDbase2v letto = DecodificaComponente(ComponenteOro);
  EXPECT_EQ(letto.CodArt, QStringLiteral("VITE6"));
  EXPECT_EQ(letto.UM3, QStringLiteral("pz"));
  EXPECT_EQ(letto.Formula3, QStringLiteral("2|R1"));
  EXPECT_DOUBLE_EQ(letto.Qta, 2.5);
  EXPECT_DOUBLE_EQ(letto.Sfrido, 10.0);
  EXPECT_DOUBLE_EQ(letto.Costo, 1.25);
  EXPECT_EQ(letto.TipoPdp, 3);
  EXPECT_DOUBLE_EQ(letto.Numero, 0.0);
  // The header of a new file: every link and code 99999999, status "V", the rest zero.
  EXPECT_EQ(TestataDistinta().toHex(),
            (QByteArray::fromHex("ffe0f505ffe0f505ffe0f50556") + QByteArray(287, '\0')).toHex());
}

TEST(RecordDistinta, ALongFormulaIsCutSoTheTextTakes216Bytes) {
  RecArtcDbase2v c;
  c.CodArt = QStringLiteral("A1");
  c.UM3 = QStringLiteral("kg");
  c.Formula3 = QString(250, QLatin1Char('x'));
  const QByteArray r = CodificaComponente(c, 1, 2);
  EXPECT_EQ(static_cast<unsigned char>(r[46]), 216);
  const RecArtcDbase2v letto = DecodificaComponente(r);
  EXPECT_EQ(letto.CodArt, QStringLiteral("A1"));
  EXPECT_EQ(letto.UM3, QStringLiteral("kg"));
  EXPECT_EQ(letto.Formula3, QString(216 - 6, QLatin1Char('x')));
}

// The print of a row's bill component: the article of the first component of the print kind
// asked, from the row's own bill, and none for a kind no component has; with nothing of the
// warehouse or the shell installed.
TEST_F(DistinteTest, ThePrintFindsTheComponentOfAPrintKind) {
  AzzeraServiziStampa();
  Aggiungi(ArchivioArticoli, {{1, "VITE6"}});
  Aggiungi(ArchivioArticoli, {{1, "DADO6"}});
  Ricarica(ArchivioArticoli);
  const auto articolo = [](const char* codice) -> ELEM* {
    for (ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc)
      if (LeggiCampoElementoNumPulito(ArchivioArticoli, e, 1) == QLatin1String(codice)) return e;
    return nullptr;
  };
  ELEM* vite = articolo("VITE6");
  ELEM* dado = articolo("DADO6");
  ASSERT_TRUE(vite != nullptr && dado != nullptr);
  SvuotaListaDistinta();
  ListaDistinta.push_back(Nodo("VITE6", 2));
  ListaDistinta.back().PArtc = vite;
  ListaDistinta.back().Rec.TipoPdp = 1;
  ListaDistinta.push_back(Nodo("DADO6", 4));
  ListaDistinta.back().PArtc = dado;
  ListaDistinta.back().Rec.TipoPdp = 3;
  std::int32_t rif = FineCatenaRecord;
  ASSERT_TRUE(SalvaDistintaDoc(rif, 9));
  SvuotaListaDistinta();
  ARTC riga;
  riga.REC.nRecDbase = rif;
  EXPECT_EQ(ArticoloComponenteDistinta(riga, 3), dado);
  EXPECT_EQ(ArticoloComponenteDistinta(riga, 1), vite);
  EXPECT_EQ(ArticoloComponenteDistinta(riga, 2), nullptr);
}

TEST_F(DistinteTest, FirstBillExtendsTheKeyFileAndLoadsBack) {
  Salva(5, {"VITE6", "DADO6", ""});
  const QByteArray key = LeggiFile(Key());
  ASSERT_EQ(key.size(), 6 * 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Intero(key, i * 4), FineCatenaRecord) << i;
  EXPECT_EQ(Intero(key, 20), 1);
  EXPECT_TRUE(EsisteDistinta(5));
  EXPECT_FALSE(EsisteDistinta(4));
  EXPECT_FALSE(EsisteDistinta(600));  // beyond the end of the KEY file
  ASSERT_TRUE(CaricaDistintaCodice(5, true));
  ASSERT_EQ(ListaDistinta.size(), 2u);  // the component without code was dropped
  EXPECT_EQ(ListaDistinta[0].Rec.CodArt, QStringLiteral("VITE6"));
  EXPECT_EQ(ListaDistinta[1].Rec.CodArt, QStringLiteral("DADO6"));
  EXPECT_EQ(ListaDistinta[1].CodComp, 5);
  EXPECT_EQ(UltimoProdottoDistinta, 5);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(DistinteTest, ShorterAndLongerSavesReuseFreeAndTakeFreedRecordsFirst) {
  Salva(1, {"A", "B", "C"});  // records 1 2 3
  Salva(2, {"D"});            // record 4
  Salva(1, {"A2"});           // reuses 1, frees 2 and 3
  EXPECT_EQ(Catena(1), (std::vector<std::int32_t>{1}));
  QByteArray b = LeggiFile(Dtt());
  EXPECT_EQ(Intero(b, 0), 2);  // the free chain: 2 then 3
  EXPECT_EQ(Intero(b, 2 * DimRecDistinta), 3);
  EXPECT_EQ(b[2 * DimRecDistinta + 12], 'V');
  EXPECT_EQ(Intero(b, 2 * DimRecDistinta + 8), FineCatenaRecord);
  Salva(1, {"A3", "B3", "C3", "D3"});  // 1, then the freed 2 and 3, then the end: 5
  EXPECT_EQ(Catena(1), (std::vector<std::int32_t>{1, 2, 3, 5}));
  EXPECT_EQ(LeggiFile(Dtt()).size(), 6 * DimRecDistinta);
  // An empty list frees the whole bill and the KEY record says none.
  SvuotaListaDistinta();
  ASSERT_TRUE(SalvaDistintaArticolo(1));
  EXPECT_FALSE(EsisteDistinta(1));
  b = LeggiFile(Dtt());
  EXPECT_EQ(Intero(b, 0), 1);
  ASSERT_TRUE(CaricaDistintaCodice(2, false));
  ASSERT_EQ(ListaDistinta.size(), 1u);
  EXPECT_EQ(ListaDistinta[0].Rec.CodArt, QStringLiteral("D"));
}

// A record linked to itself is read once (the documented end); a chain that loops through
// two records ends, is reported, and a save over it neither loops nor frees records it did
// not walk.
TEST_F(DistinteTest, DamagedChainsEndAndAreReported) {
  Salva(1, {"A", "B"});  // 1 -> 2
  Salva(2, {"C"});       // 3
  QByteArray b = LeggiFile(Dtt());
  qToLittleEndian<std::int32_t>(2, b.data() + 2 * DimRecDistinta);  // 2 -> 2
  ASSERT_TRUE(platform::SalvaFileIntero(Dtt(), b));
  EXPECT_TRUE(CaricaDistintaCodice(1, false));
  EXPECT_EQ(ListaDistinta.size(), 2u);
  EXPECT_TRUE(porta().messaggi.empty());

  qToLittleEndian<std::int32_t>(1, b.data() + 2 * DimRecDistinta);  // 2 -> 1: a loop
  ASSERT_TRUE(platform::SalvaFileIntero(Dtt(), b));
  EXPECT_FALSE(CaricaDistintaCodice(1, false));
  EXPECT_EQ(ListaDistinta.size(), 2u);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("catena di record interrotta")));
  porta().messaggi.clear();

  SvuotaListaDistinta();
  ListaDistinta.push_back(Nodo("X", 1));
  ASSERT_TRUE(SalvaDistintaArticolo(1));  // reuses 1; frees 2, stops where the loop returns
  b = LeggiFile(Dtt());
  EXPECT_EQ(Intero(b, DimRecDistinta), FineCatenaRecord);
  EXPECT_EQ(b[DimRecDistinta + 12], 'N');
  EXPECT_EQ(b[2 * DimRecDistinta + 12], 'V');
  EXPECT_EQ(b[3 * DimRecDistinta + 12], 'N');  // the other bill is untouched
  ASSERT_TRUE(CaricaDistintaCodice(2, false));
  ASSERT_EQ(ListaDistinta.size(), 1u);
  EXPECT_EQ(ListaDistinta[0].Rec.CodArt, QStringLiteral("C"));
}

TEST_F(DistinteTest, AProductWithoutAValidKeyIndexIsRefused) {
  // With the bills linked to field 85 ("ID Distinta Base"), an article whose field is not a
  // number in 1..99999998 has key index 0: no KEY record could ever reach its bill.
  ASSERT_GT(NumCampoAttivo(ArchivioArticoli, 85), 0);
  Aggiungi(ArchivioArticoli, {{1, "PROD"}, {3, "Prodotto"}, {85, "0"}});
  Ricarica(ArchivioArticoli);
  DistintaBaseSuCampoIdOk = true;
  const std::int32_t codice = ArchivioArticoli->PE->CodiceInt;
  EXPECT_EQ(IndiceKeyDistinta(codice), 0);
  SvuotaListaDistinta();
  ListaDistinta.push_back(Nodo("A", 1));
  EXPECT_FALSE(SalvaDistintaArticolo(codice));
  EXPECT_FALSE(QFile::exists(Key()));
  EXPECT_FALSE(QFile::exists(Dtt()));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("ID Distinta Base")));
}

TEST_F(DistinteTest, RowBillsAreCopiedForNegatedReferences) {
  SvuotaListaDistinta();
  ListaDistinta.push_back(Nodo("A", 2));
  std::int32_t rif = FineCatenaRecord;
  EXPECT_TRUE(SalvaDistintaDoc(rif, 9));
  EXPECT_EQ(rif, 1);
  RigheDocumento righe;
  auto* riga = new ARTC;
  riga->REC.nRecDbase = -1;
  righe.AccodaNodo(riga);
  auto* nonValida = new ARTC;
  nonValida->REC.nRecDbase = -99999999;
  righe.AccodaNodo(nonValida);
  DuplicaDistinteRighe(righe);
  EXPECT_EQ(riga->REC.nRecDbase, 2);
  EXPECT_EQ(nonValida->REC.nRecDbase, 99999999);
  ASSERT_TRUE(CaricaDistintaDoc(2));
  ASSERT_EQ(ListaDistinta.size(), 1u);
  EXPECT_EQ(ListaDistinta[0].Rec.CodArt, QStringLiteral("A"));
  EXPECT_EQ(ListaDistinta[0].CodComp, 9);
  LiberaRigheDoc();
}

}  // namespace
}  // namespace qo
