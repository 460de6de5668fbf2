// The VAT register page of the summary on invoices saved through the store: one line per VAT
// rate, credit notes negative, the totals per code growing past twenty rates, "solo IVA", the
// protocol suffix of two series, and a book that cannot be read named instead of skipped.

#include "../store_test_support.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "document_summaries/summary_register.h"
#include "document_summaries/summary_register_page.h"
#include "platform/grid.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/text/number_format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

class RegistroRiepilogoTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    for (const int serie : {0, 1}) {
      Documento archivio = test::DocArchivio();
      archivio.Bollettario = serie;
      CreaArchivioVuoto(archivio);
    }
  }

  // Saves invoice n of series serie with its VAT lines (rate, taxable) and returns its row.
  RigaRiepilogo Salva(int serie, int n, std::vector<std::pair<double, double>> linee,
                      bool notaCredito = false, double nonSoggetto = 0,
                      const std::vector<std::pair<int, QString>>& risposte = {}) {
    Documento doc;
    doc.Tipo = 1;
    doc.Anno = 2024;
    doc.Bollettario = serie;
    doc.Numero = n;
    doc.Chiave = ChiaveDocAzzerata();
    doc.Chiave.REC.NOMECLIFATT = 100 + n;
    doc.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = doc.Testata.REC;
    t.NOMECLIFATT = 100 + n;
    t.NUM_FATT = n;
    t.ALFN_FATT2 = QString::number(n);
    t.DGG = static_cast<std::uint16_t>(n % 28 + 1);
    t.DMM = 1;
    t.DAA = 2024;
    t.DestFattNom1 = QStringLiteral("Cliente %1").arg(n);
    for (std::size_t i = 0; i < linee.size() && i < 4; ++i) {
      t.ALQ_IVA[i + 1] = linee[i].first;
      t.TOTALI_IMP[i + 1] = linee[i].second;
    }
    t.TOT_NON_SOGG = nonSoggetto;
    t.NotaCreditoOk = notaCredito;
    for (const auto& [n, risposta] : risposte) t.RISPOSTE3[n] = risposta;
    EXPECT_TRUE(ScriviDocumento(doc, false, false));
    RigaRiepilogo r;
    r.Numero = n;
    r.Anno = 2024;
    r.Bollettario = serie;
    return r;
  }

  static ParametriRegistroRiepilogo Parametri() {
    ParametriRegistroRiepilogo p;
    p.AnnoDa = p.AnnoA = 2024;
    return p;
  }

  static std::vector<const RigaRiepilogo*> Puntatori(const std::vector<RigaRiepilogo>& righe) {
    std::vector<const RigaRiepilogo*> p;
    for (const RigaRiepilogo& r : righe) p.push_back(&r);
    return p;
  }
};

TEST_F(RegistroRiepilogoTest, RigheDelleAliquoteNotaDiCreditoETotali) {
  std::vector<RigaRiepilogo> righe = {Salva(0, 1, {{22, 100}, {10, 50}}),
                                      Salva(0, 2, {{22, 100}}, true),
                                      Salva(0, 3, {}, false, 30)};
  const RegistroRiepilogo r = CostruisciRegistro(Parametri(), Puntatori(righe));
  EXPECT_TRUE(r.Avvisi.isEmpty());
  const ColonneRegistroRiepilogo c = ColonneRegistroRiepilogoDi(Parametri());
  ASSERT_GE(r.Righe.size(), 8u);
  EXPECT_EQ(r.Righe[0][c.Iva], QStringLiteral("%IVA"));
  // Document 1: two lines, the second without the document's cells.
  EXPECT_EQ(r.Righe[1][c.Nome], QStringLiteral("Cliente 1"));
  EXPECT_EQ(r.Righe[1][c.TipoDoc], QStringLiteral("Fattura"));
  EXPECT_EQ(r.Righe[1][c.Imposta], QStringLiteral("22,00"));
  EXPECT_TRUE(r.Righe[2][c.Nome].isEmpty());
  EXPECT_EQ(r.Righe[2][c.Imponibile], QStringLiteral("50,00"));
  // The credit note of 100,00 at 22%.
  EXPECT_EQ(r.Righe[3][c.TipoDoc], QStringLiteral("Nota credito"));
  EXPECT_EQ(r.Righe[3][c.Imponibile], QStringLiteral("-100,00"));
  EXPECT_EQ(r.Righe[3][c.Imposta], QStringLiteral("-22,00"));
  // The non-taxable document is listed once.
  EXPECT_EQ(r.Righe[4][c.Nome], QStringLiteral("Cliente 3"));
  EXPECT_EQ(r.Righe[4][c.Imponibile], QStringLiteral("30,00"));
  // Totals: 100 + 50 - 100 + 30 and 22 + 5 - 22; per code 22% 0,00 / 0,00 left out, 10% kept.
  EXPECT_EQ(r.Righe[5][c.Nome], QStringLiteral("--- TOTALI ---"));
  EXPECT_EQ(r.Righe[6][c.Imponibile], QStringLiteral("80,00"));
  EXPECT_EQ(r.Righe[6][c.Imposta], QStringLiteral("5,00"));
  EXPECT_EQ(r.Righe[7][c.Nome], QStringLiteral("--- per codici IVA ---"));
  EXPECT_EQ(r.Righe[8][c.Iva], QStringLiteral("10"));
  EXPECT_EQ(r.Righe[8][c.Imposta], QStringLiteral("5,00"));
  EXPECT_EQ(r.Righe[9][c.Nome], QStringLiteral("Esente"));
  EXPECT_EQ(r.Righe[9][c.Imponibile], QStringLiteral("30,00"));

  // "solo IVA": no document lines, the rates, "Esente" and the totals.
  ParametriRegistroRiepilogo p = Parametri();
  p.SoloIva = true;
  const RegistroRiepilogo solo = CostruisciRegistro(p, Puntatori(righe));
  const ColonneRegistroRiepilogo cs = ColonneRegistroRiepilogoDi(p);
  ASSERT_EQ(solo.UltimaRiga, 4);
  EXPECT_EQ(solo.Righe[0][cs.Nome], QStringLiteral("Descrizione"));
  EXPECT_EQ(solo.Righe[1][cs.Iva], QStringLiteral("10"));
  EXPECT_EQ(solo.Righe[2][cs.Nome], QStringLiteral("Esente"));
  EXPECT_EQ(solo.Righe[3][cs.Nome], QStringLiteral("--- TOTALI ---"));
  EXPECT_EQ(solo.Righe[4][cs.Imponibile], QStringLiteral("80,00"));
  EXPECT_EQ(solo.Righe[4][cs.Imposta], QStringLiteral("5,00"));
}

// Twenty-five rates: each keeps its own total (the last slot no longer takes the rest).
TEST_F(RegistroRiepilogoTest, PiuDiVentiAliquote) {
  std::vector<RigaRiepilogo> righe;
  for (int k = 1; k <= 25; ++k) righe.push_back(Salva(0, k, {{double(k), 100}}));
  ParametriRegistroRiepilogo p = Parametri();
  p.SoloIva = true;
  const RegistroRiepilogo r = CostruisciRegistro(p, Puntatori(righe));
  EXPECT_EQ(r.Aliquote, 25);
  const ColonneRegistroRiepilogo c = ColonneRegistroRiepilogoDi(p);
  for (int k = 1; k <= 25; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(r.Righe[static_cast<std::size_t>(k)][c.Imposta],
              FormattaNumero(12, true, double(k)));
  }
  // 100 x (1 + ... + 25) / 100.
  EXPECT_EQ(r.Righe[27][c.Imposta], QStringLiteral("325,00"));
}

TEST_F(RegistroRiepilogoTest, DueSerieELibroNonLeggibile) {
  std::vector<RigaRiepilogo> righe = {Salva(0, 1, {{22, 100}}), Salva(1, 1, {{22, 200}})};
  ParametriRegistroRiepilogo p = Parametri();
  p.Bollettari = QStringLiteral("AB");
  const ColonneRegistroRiepilogo c = ColonneRegistroRiepilogoDi(p);
  const RegistroRiepilogo r = CostruisciRegistro(p, Puntatori(righe));
  EXPECT_EQ(r.Righe[1][c.Prot], QStringLiteral("1/A"));
  EXPECT_EQ(r.Righe[2][c.Prot], QStringLiteral("1/B"));
  // Series B's header file cannot be opened: its documents are left out and the book named.
  const QString tst = NomeFileDoc(1, 2024, 1, QStringLiteral("TST"), false);
  ASSERT_TRUE(QFile::remove(tst));
  ASSERT_TRUE(QDir().mkdir(tst));
  const RegistroRiepilogo parziale = CostruisciRegistro(p, Puntatori(righe));
  ASSERT_EQ(parziale.Avvisi.size(), 1);
  EXPECT_TRUE(parziale.Avvisi[0].startsWith(QStringLiteral("Archivio non leggibile")));
  EXPECT_TRUE(parziale.Avvisi[0].contains(QStringLiteral("bollettario B")));
  EXPECT_NE(parziale.Righe[2][c.Prot], QStringLiteral("1/B"));
  ASSERT_TRUE(QDir().rmdir(tst));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The page as the summary shows it: built at its showing, "solo IVA" switching the controls
// and the layout, "Aggiorna" offered only without "Auto".
TEST_F(RegistroRiepilogoTest, PaginaRegistroSoloIvaEAggiorna) {
  std::vector<RigaRiepilogo> righe = {Salva(0, 1, {{22, 100}, {10, 50}})};
  SceltaRiepilogo scelta;
  scelta.AnnoDa = scelta.AnnoA = 2024;
  scelta.Bollettari = QStringLiteral("A");
  PaginaRegistroRiepilogo pagina(nullptr, 1, scelta, [&righe] { return Puntatori(righe); });
  pagina.resize(900, 500);
  pagina.show();
  EXPECT_EQ(pagina.StringGrid3->Cella(2, 1), QStringLiteral("Cliente 1"));
  EXPECT_EQ(pagina.Edit3_Reg->text(), QStringLiteral("Registro delle Vendite"));
  EXPECT_TRUE(pagina.JvXPButton1->isHidden());
  EXPECT_EQ(pagina.ComboBox1->count(), 2);
  pagina.CheckBox_soloIVA->setChecked(true);
  pagina.CheckBox_soloIVAClick();
  EXPECT_TRUE(pagina.Edit3_Reg->isHidden());
  EXPECT_FALSE(pagina.Edit3_Iva->isHidden());
  EXPECT_EQ(pagina.StringGrid3->Cella(0, 0), QStringLiteral("Descrizione"));
  EXPECT_EQ(pagina.StringGrid3->Cella(1, 1), QStringLiteral("22"));
  pagina.CheckBox_Auto->click();
  EXPECT_FALSE(pagina.JvXPButton1->isHidden());
}

// "Vis. tutti i dati" with additional header fields: one column each, the document's answer
// on its first line, and in "Altri Totali" the sum of a column whose values are all numbers.
TEST_F(RegistroRiepilogoTest, CampiAggiuntiviConLeLoroSomme) {
  std::vector<RigaRiepilogo> righe = {
      Salva(0, 1, {{22, 100}, {10, 50}}, false, 0,
            {{2, QStringLiteral("12,50")}, {5, QStringLiteral("urgente")}}),
      Salva(0, 2, {{22, 10}}, false, 0, {{2, QStringLiteral("3")}})};
  ParametriRegistroRiepilogo p = Parametri();
  p.VisTutti = true;
  p.Aggiuntivi = {2, 5};
  p.NomiAggiuntivi = {QStringLiteral("Peso"), QStringLiteral("Nota")};
  const ColonneRegistroRiepilogo c = ColonneRegistroRiepilogoDi(p);
  ASSERT_EQ(c.PrimoAggiuntivo, c.Totale + 1);
  ASSERT_EQ(c.Numero, c.PrimoAggiuntivo + 2);
  const RegistroRiepilogo r = CostruisciRegistro(p, Puntatori(righe));
  EXPECT_EQ(r.Righe[0][c.PrimoAggiuntivo], QStringLiteral("Peso"));
  EXPECT_EQ(r.Righe[0][c.PrimoAggiuntivo + 1], QStringLiteral("Nota"));
  EXPECT_EQ(r.Righe[1][c.PrimoAggiuntivo], QStringLiteral("12,50"));
  EXPECT_EQ(r.Righe[1][c.PrimoAggiuntivo + 1], QStringLiteral("urgente"));
  EXPECT_TRUE(r.Righe[2][c.PrimoAggiuntivo].isEmpty());  // second line of document 1
  EXPECT_EQ(r.Righe[3][c.PrimoAggiuntivo], QStringLiteral("3"));
  int altri = -1;
  for (int k = 0; k < int(r.Righe.size()); ++k)
    if (r.Righe[size_t(k)][c.Nome] == QStringLiteral("Altri Totali")) altri = k;
  ASSERT_GT(altri, 0);
  EXPECT_EQ(r.Righe[size_t(altri)][c.PrimoAggiuntivo], QStringLiteral("15,50"));
  EXPECT_TRUE(r.Righe[size_t(altri)][c.PrimoAggiuntivo + 1].isEmpty());
}

// The page starts from the choices of the last run of its side and keeps them.
TEST_F(RegistroRiepilogoTest, PaginaRicordaLeScelte) {
  std::vector<RigaRiepilogo> righe = {Salva(0, 1, {{22, 100}})};
  SceltaRiepilogo scelta;
  scelta.AnnoDa = scelta.AnnoA = 2024;
  scelta.Bollettari = QStringLiteral("A");
  DataRegistroVendite = 1;
  TitoloRegistroVendite = QStringLiteral("Registro IVA vendite 2024");
  RegistroTuttiDatiOk = true;
  {
    PaginaRegistroRiepilogo pagina(nullptr, 1, scelta, [&righe] { return Puntatori(righe); });
    EXPECT_EQ(pagina.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(pagina.Edit3_Reg->text(), QStringLiteral("Registro IVA vendite 2024"));
    EXPECT_TRUE(pagina.CheckBox3->isChecked());
    pagina.ComboBox1->setCurrentIndex(0);
    pagina.CheckBox3->setChecked(false);
    pagina.Edit3_Reg->setText(QStringLiteral("Vendite"));
    pagina.CostruisciRegistro();
    EXPECT_EQ(DataRegistroVendite, 0);
    EXPECT_FALSE(RegistroTuttiDatiOk);
    ASSERT_TRUE(pagina.MemorizzaImpostazioni());
  }
  TitoloRegistroVendite.clear();
  DataRegistroVendite = 1;
  LoadMulti();
  EXPECT_EQ(TitoloRegistroVendite, QStringLiteral("Vendite"));
  EXPECT_EQ(DataRegistroVendite, 0);
}

// The titles of the register and of the VAT-only listing and the print settings of both are
// written into the shared settings when the page is left, on the lines the settings file
// keeps for them, and a new page of the same side starts from them.
TEST_F(RegistroRiepilogoTest, TitoliEImpostazioniDiStampaSalvatiERipresi) {
  std::vector<RigaRiepilogo> righe = {Salva(0, 1, {{22, 100}})};
  SceltaRiepilogo scelta;
  scelta.AnnoDa = scelta.AnnoA = 2024;
  scelta.Bollettari = QStringLiteral("A");
  TitoloRegistroAcquisti = QStringLiteral("Registro acquisti");
  TitoloLiqIvaAcquisti.clear();
  ColonneRegistroAcquisti = QStringLiteral("SSSNSSSSS");
  ColonneRegistroAlt = QStringLiteral("SNSS");
  DataRegistroAcquisti = 2;
  {
    PaginaRegistroRiepilogo pagina(nullptr, 5, scelta, [&righe] { return Puntatori(righe); });
    // No VAT title saved yet: the default one.
    EXPECT_EQ(pagina.Edit3_Iva->text(), QStringLiteral("Liquidazione IVA Acquisti"));
    EXPECT_EQ(pagina.ConfigurazioneStampa(), QStringLiteral("SSSNSSSSS"));
    EXPECT_EQ(pagina.ConfigurazioneIva(), QStringLiteral("SNSS"));
    // What is in memory now does not matter: the page writes what it holds.
    ColonneRegistroAcquisti.clear();
    ColonneRegistroAlt.clear();
    pagina.Edit3_Iva->setText(QStringLiteral("  Liquidazione IVA acquisti 2024 "));
    pagina.Edit3_Reg->setText(QStringLiteral("Acquisti 2024"));
    ASSERT_TRUE(pagina.MemorizzaImpostazioni());
  }
  // The file as written: one value a line (line n is index n - 1).
  QFile f(PercorsoFileMulti());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList linee = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_GT(linee.size(), 132);
  const std::vector<std::pair<int, QString>> attese = {
      {56, QStringLiteral("2")},
      {57, QStringLiteral("Acquisti 2024")},
      {58, QStringLiteral("SSSNSSSSS")},
      {130, QStringLiteral("SNSS")},
      {131, QString()},
      {132, QStringLiteral("Liquidazione IVA acquisti 2024")}};
  for (const auto& [n, testo] : attese) EXPECT_EQ(linee[n - 1], testo) << "riga " << n;

  TitoloLiqIvaAcquisti.clear();
  TitoloRegistroAcquisti.clear();
  LoadMulti();
  PaginaRegistroRiepilogo ripresa(nullptr, 5, scelta, [&righe] { return Puntatori(righe); });
  EXPECT_EQ(ripresa.Edit3_Iva->text(), QStringLiteral("Liquidazione IVA acquisti 2024"));
  EXPECT_EQ(ripresa.Edit3_Reg->text(), QStringLiteral("Acquisti 2024"));
  EXPECT_EQ(ripresa.ConfigurazioneStampa(), QStringLiteral("SSSNSSSSS"));
  EXPECT_EQ(ripresa.ConfigurazioneIva(), QStringLiteral("SNSS"));
  EXPECT_EQ(ripresa.ComboBox1->currentIndex(), 2);
  // The sales side keeps its own VAT title.
  PaginaRegistroRiepilogo vendite(nullptr, 1, scelta, [&righe] { return Puntatori(righe); });
  EXPECT_EQ(vendite.Edit3_Iva->text(), QStringLiteral("Liquidazione IVA Vendite"));
}

}  // namespace
}  // namespace qo
