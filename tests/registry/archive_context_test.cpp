#include "registry/archive/archive_context.h"

#include "documents/test_registries.h"
#include "foundation/globals.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/users/users.h"
#include "registry/services/registry_services.h"
#include "registry/windows/record_panel_services.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <memory>

namespace qo {
namespace {

// A customers archive of five fields laid out one after the other, with a catalogue in
// which numbers 3, 28 and 45 name real fields and number 4 names none.
class ContestoArchivioTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    GestioneUtentiAttiva = false;
    GestioneUtentiCondivisaOk = false;
    AccessoAmministratoreOk = false;
    arch_.TipoArc7 = AClienti7;
    Campo(1, "Codice", 1, 6);
    Campo(2, "Ragione Sociale", 7, 10);
    Campo(3, "Attivo S/N", 17, 1);
    Campo(4, "Importo", 18, 8);
    arch_.DatiCampi[4].NUMOK = 1;
    arch_.DatiCampi[4].ARRNM = 12;
    Campo(5, "Ricerca Rapida", 26, 5);
    arch_.Arita = 5;
    arch_.NomeCampiDef3[3] = QStringLiteral("RAGIONE SOCIALE");
    arch_.NomeCampiDef3[4] = QStringLiteral("Nessuno");
    arch_.NomeCampiDef3[28] = QStringLiteral("Attivo S/N");
    arch_.NomeCampiDef3[45] = QStringLiteral("ricerca rapida");
    AggiornaCorrispondenzeCampi(&arch_);
  }

  void Campo(int i, const char* nome, int inizio, int lungh) {
    INF_CAMPI& c = arch_.DatiCampi[i];
    c.NomeCampo = QString::fromUtf8(nome);
    c.InizioCampo = inizio;
    c.LunghCampo = lungh;
    c.NumPgVis = 1;
  }

  RecArchivio arch_;
};

TEST_F(ContestoArchivioTest, NumCampoAttivoMapsKnownNumbersAndRejectsTheRest) {
  EXPECT_EQ(NumCampoAttivo(&arch_, 3), 2);  // names compared upper-cased
  EXPECT_EQ(NumCampoAttivo(&arch_, 28), 3);
  EXPECT_EQ(NumCampoAttivo(&arch_, 45), 5);
  for (int n : {0, -1, 4, 180, 181, 1000}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(NumCampoAttivo(&arch_, n), 0);
  }
  EXPECT_EQ(NumCampoAttivo(nullptr, 3), 0);
  arch_.DAT.CorrCampiDef3[3] = 6;  // a stored position above Arita
  EXPECT_EQ(NumCampoAttivo(&arch_, 3), 0);
  arch_.DAT.CorrCampiDef3[3] = -2;
  EXPECT_EQ(NumCampoAttivo(&arch_, 3), 0);
}

TEST_F(ContestoArchivioTest, DuplicateNameGoesToTheFirstField) {
  arch_.DatiCampi[4].NomeCampo = QStringLiteral("Ragione sociale");
  AggiornaCorrispondenzeCampi(&arch_);
  EXPECT_EQ(NumCampoAttivo(&arch_, 3), 2);
}

TEST_F(ContestoArchivioTest, SpecialFieldsAndQuickSearchFollowTheCatalogueKind) {
  EXPECT_EQ(arch_.DAT.iNcAttivo, 3);
  EXPECT_EQ(arch_.DAT.iNcRicRapd, 5);
  EXPECT_EQ(arch_.DAT.iNcEmail, 0);
  EXPECT_EQ(arch_.DAT.NcNote, 29);
  EXPECT_EQ(arch_.DAT.NcIncPag, 40);
  EXPECT_TRUE(arch_.DAT.EsisteCampoRicercaRapidaOk);
  EXPECT_FALSE(arch_.DAT.GestRicercaRapidaOk);
  arch_.DAT.ParGestireRicercaRapidaOk = true;
  AggiornaRicercaRapida(&arch_);
  EXPECT_TRUE(arch_.DAT.GestRicercaRapidaOk);

  // The same archive read as suppliers-like: number 28 is now the search groups.
  arch_.TipoArc7 = AFornitori7;
  AggiornaCorrispondenzeCampi(&arch_);
  EXPECT_EQ(arch_.DAT.iNcCatRic, 3);
  EXPECT_EQ(arch_.DAT.iNcAttivo, 0);
  EXPECT_FALSE(arch_.DAT.EsisteCampoRicercaRapidaOk);
  EXPECT_EQ(arch_.DAT.NcNote, 24);
}

TEST_F(ContestoArchivioTest, ActiveFieldsPerModeHidePagesSixAndSevenAndFallBackToAll) {
  for (int i = 1; i <= 5; ++i) arch_.DatiCampi[i].CampoAttivoOk_0Ana1Ric_Att[0] = true;
  arch_.DatiCampi[2].NumPgVis = 6;
  arch_.DatiCampi[4].NumPgVis = 7;
  CalcolaCampiAttiviTutti(&arch_);
  // Registry mode: 1, 3, 4, 5 (the user may see costs, no user management).
  EXPECT_EQ(arch_.AritaAtt2_0Ana1Ric[0], 4);
  EXPECT_EQ(arch_.DatiCampi[2].CorrDaNumAAtt12_0Ana1Ric[0], 0);
  EXPECT_EQ(arch_.DatiCampi[4].CorrDaNumAAtt12_0Ana1Ric[0], 3);
  EXPECT_EQ(arch_.DatiCampi[3].CorrDaAttANum21_0Ana1Ric[0], 4);
  // Search mode: nothing active, so every field becomes active.
  EXPECT_EQ(arch_.AritaAtt2_0Ana1Ric[1], 5);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(arch_.DatiCampi[i].CampoAttivoOk_0Ana1Ric_Att[1]);
    EXPECT_EQ(arch_.DatiCampi[i].CorrDaNumAAtt12_0Ana1Ric[1], i);
    EXPECT_EQ(arch_.DatiCampi[i].CorrDaAttANum21_0Ana1Ric[1], i);
  }

  // A logged-out user under user management may not see purchase costs.
  GestioneUtentiAttiva = true;
  EscludiControlloPcOk = false;
  ASSERT_FALSE(AccessoCostiAcquisto());
  CalcolaCampiAttivi(&arch_, 0);
  EXPECT_EQ(arch_.AritaAtt2_0Ana1Ric[0], 3);
  EXPECT_EQ(arch_.DatiCampi[4].CorrDaNumAAtt12_0Ana1Ric[0], 0);
  EXPECT_EQ(arch_.DatiCampi[3].CorrDaAttANum21_0Ana1Ric[0], 5);
  EXPECT_EQ(arch_.DatiCampi[4].CorrDaAttANum21_0Ana1Ric[0], 0);
}

TEST_F(ContestoArchivioTest, ReadingFieldsFromTextsAndElements) {
  REC_254 r{QStringLiteral("C001  Rossi Srl S  12,50 ab//nota")};
  EXPECT_EQ(LeggiCampo(&arch_, r, 1), QStringLiteral("C001  "));
  EXPECT_EQ(LeggiCampoPulito(&arch_, r, 1), QStringLiteral("C001"));
  EXPECT_EQ(TestoCampoNum(&arch_, r, 3), QStringLiteral("Rossi Srl"));
  EXPECT_EQ(LeggiCampoNum(&arch_, r, 28), QStringLiteral("S"));
  EXPECT_EQ(LeggiCampoSenzaNote(&arch_, r, 5), QStringLiteral("ab"));
  EXPECT_EQ(LeggiCampoSenzaNoteNum(&arch_, r, 45), QStringLiteral("ab"));
  double v = -1.0;
  EXPECT_TRUE(ValoreCampo(&arch_, r, 4, v));
  EXPECT_DOUBLE_EQ(v, 12.5);
  EXPECT_DOUBLE_EQ(NumeroCampo(&arch_, r, 4), 12.5);
  EXPECT_FALSE(ValoreCampo(&arch_, r, 6, v));
  EXPECT_DOUBLE_EQ(v, 0.0);
  EXPECT_DOUBLE_EQ(NumeroCampoNum(&arch_, r, 4), 0.0);  // number 4 names no field

  // Invalid designators and short texts give what is there, never a failure.
  for (int p : {0, -3, 6, 241}) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(LeggiCampo(&arch_, r, p).isEmpty());
    EXPECT_TRUE(LeggiNomeCampo(&arch_, p).isEmpty());
  }
  EXPECT_TRUE(LeggiCampo(nullptr, r, 1).isEmpty());
  EXPECT_EQ(LeggiCampo(&arch_, REC_254{QStringLiteral("C0")}, 1), QStringLiteral("C0"));
  EXPECT_TRUE(LeggiCampo(&arch_, REC_254{}, 2).isEmpty());

  ELEM e;
  ImpostaTestoElemento(&e, r.s);
  EXPECT_EQ(LeggiCampoElemento(&arch_, &e, 3), QStringLiteral("S"));
  EXPECT_EQ(TestoCampoElementoNum(&arch_, &e, 3), QStringLiteral("Rossi Srl"));
  EXPECT_TRUE(ValoreCampoElemento(&arch_, &e, 4, v));
  EXPECT_DOUBLE_EQ(v, 12.5);
  EXPECT_TRUE(LeggiCampoElemento(&arch_, nullptr, 1).isEmpty());
  REC_254 copia;
  TestoChiaveElemento(&e, copia);
  EXPECT_EQ(copia.s, r.s);
  TestoChiaveElemento(nullptr, copia);
  EXPECT_TRUE(copia.s.isEmpty());

  EXPECT_EQ(LeggiNomeCampoNum(&arch_, 28), QStringLiteral("Attivo S/N"));
  EXPECT_EQ(PosizioneCampoNome(&arch_, QStringLiteral("importo")), 4);
  EXPECT_EQ(PosizioneCampoNome(&arch_, QStringLiteral("Nessuno")), 6);
  EXPECT_FALSE(IndiceValido(PosizioneCampoNome(&arch_, QStringLiteral("Nessuno")), arch_.Arita));
}

// An article's fields by number from the articles registry, trimmed, and the quantity summary
// made of fields 22, 49, 47, 68 and 3; nothing without an article or a registry.
TEST(CampiArticolo, CampoPulitoERiepilogoDelleQuantita) {
  test::RegistroProva art{AArticoli78, {{1, 6}, {3, 14}, {22, 6}, {47, 6}, {49, 6}, {68, 6}}};
  ELEM* e = art.Aggiungi(
      {{1, "VITE"}, {3, "  Vite M6"}, {22, "4"}, {47, "1,5"}, {49, " 10"}, {68, "2,5"}});
  ArchivioArticoli = &art.a;
  EXPECT_EQ(CampoArticoloPulito(e, 1), "VITE");
  EXPECT_EQ(CampoArticoloPulito(e, 3), "Vite M6");
  EXPECT_EQ(CampoArticoloPulito(e, 2), "");  // a number the registry does not lay out
  EXPECT_EQ(CampoArticoloPulito(nullptr, 3), "");
  const QuantitaArticolo q = QuantitaDaArticolo(e);
  EXPECT_EQ(q.attuale, "4");
  EXPECT_EQ(q.inArrivo, "10");
  EXPECT_EQ(q.impegnata, "1,5");
  EXPECT_EQ(q.disponibile, "2,5");
  EXPECT_EQ(q.descrizione, "Vite M6");
  ArchivioArticoli = nullptr;
  EXPECT_EQ(CampoArticoloPulito(e, 1), "");
  EXPECT_EQ(QuantitaDaArticolo(e).descrizione, "");
}

TEST_F(ContestoArchivioTest, WritingFitsTheValueToItsField) {
  REC_254 r;
  PreparaTestoRecord(r, true);
  ASSERT_EQ(r.s.size(), LunghezzaTestoRecord);
  ScriviCampo(&arch_, r, QStringLiteral("  Bianchi\tS.p.A. e Figli\r\n"), 2);
  EXPECT_EQ(LeggiCampo(&arch_, r, 2), QStringLiteral("BianchiS.p"));
  ScriviCampoNum(r, QStringLiteral("N"), &arch_, 28);
  EXPECT_EQ(r.s.left(18), QStringLiteral("      BianchiS.pN "));
  EXPECT_EQ(r.s.size(), LunghezzaTestoRecord);
  const QString prima = r.s;
  ScriviCampo(&arch_, r, QStringLiteral("X"), 9);
  ScriviCampoNum(r, QStringLiteral("X"), &arch_, 4);
  EXPECT_EQ(r.s, prima);

  // A text shorter than the field's end is padded, so the value keeps its position.
  REC_254 corto{QStringLiteral("C1")};
  ScriviCampo(&arch_, corto, QStringLiteral("S"), 3);
  EXPECT_EQ(corto.s, QStringLiteral("C1              S"));
}

// The value as the field holds it (10 characters from the 7th): control characters taken
// out wherever they are, blanks and controls at its ends dropped, blanks inside kept, cut or
// padded with blanks; the characters around the field untouched.
TEST_F(ContestoArchivioTest, WrittenValueTable) {
  struct Caso {
    const char16_t* valore;
    const char16_t* campo;
  };
  const Caso casi[] = {
      {u"", u"          "},
      {u" \t\r\n ", u"          "},
      {u"a\x01" u"b", u"ab        "},
      {u"\x01 a b \x02", u"a b       "},
      {u" \x1F x", u"x         "},
      {u"àèì€ 123456789", u"àèì€ 12345"},
      {u"0123456789ABC", u"0123456789"},
      {u"  a   b  ", u"a   b     "},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(QString::fromUtf16(caso.valore).toStdString());
    REC_254 r{QStringLiteral("######") + QString(10, QLatin1Char('?')) + QStringLiteral("####")};
    ScriviCampo(&arch_, r, QString::fromUtf16(caso.valore), 2);
    EXPECT_EQ(r.s, QStringLiteral("######") + QString::fromUtf16(caso.campo) + QStringLiteral("####"));
  }
  // The record's own text as the value.
  REC_254 r{QStringLiteral("  abcdefghijklmnopqrst")};
  ScriviCampo(&arch_, r, r.s, 2);
  EXPECT_EQ(r.s, QStringLiteral("  abcdabcdefghijopqrst"));
}

TEST_F(ContestoArchivioTest, CostPageDescriptionAndNewContext) {
  EXPECT_FALSE(EsistePaginaCosti(&arch_));
  EXPECT_FALSE(HaCampoCosto(nullptr));
  arch_.DatiCampi[4].NumPgVis = 7;
  EXPECT_TRUE(HaCampoCosto(&arch_));

  // An articles archive without a short description (number 79) uses number 3.
  RecArchivio articoli = arch_;
  articoli.TipoArc7 = AArticoli78;
  articoli.NomeCampiDef3[79] = QStringLiteral("Descrizione Breve");
  AggiornaCorrispondenzeCampi(&articoli);
  ArchivioArticoli = &articoli;
  ELEM e;
  ImpostaTestoElemento(&e, QStringLiteral("C001  Penna blu S"));
  QString testo;
  DescrizioneArticolo(&e, testo);
  EXPECT_EQ(testo, QStringLiteral("Penna blu"));
  articoli.DatiCampi[5].NomeCampo = QStringLiteral("descrizione breve");
  AggiornaCorrispondenzeCampi(&articoli);
  DescrizioneArticolo(&e, testo);  // present but empty
  EXPECT_EQ(testo, QStringLiteral("Penna blu"));
  ImpostaTestoElemento(&e, QStringLiteral("C001  Penna blu S        Penna"));
  DescrizioneArticolo(&e, testo);
  EXPECT_EQ(testo, QStringLiteral("Penna"));
  ArchivioArticoli = nullptr;

  RecArchivio* nuovo = nullptr;
  CreaContestoArchivio(nuovo);
  std::unique_ptr<RecArchivio> possesso(nuovo);
  ASSERT_NE(nuovo, nullptr);
  EXPECT_EQ(nuovo->TipoArc7, APersonale78);
  EXPECT_EQ(nuovo->NUMARCH, 0);
  EXPECT_EQ(nuovo->PE, nullptr);
  EXPECT_TRUE(nuovo->NOME_ARCH7.isEmpty());
  EXPECT_EQ(nuovo->DatiCampi[240].LunghCampo, 0);
  EXPECT_EQ(TipoCatalogoCampi(nuovo), 1);
  nuovo->DAT.TipoArchArticoliOk = true;
  EXPECT_EQ(TipoCatalogoCampi(nuovo), 0);
}

// The statement key of an element is one value whether the element holds it alone (no working
// values made: a registry of customers nearly all with a statement gets no block of values
// each) or inside its working values: made later, copied or overwritten, they keep it.
TEST(ElementoChiaveEstrattoConto, TheKeyIsOneValueWithOrWithoutWorkingValues) {
  constexpr std::int32_t Nessuna = 99999999;  // the statements' "no record"
  const std::int32_t chiavi[] = {0, 1, 4095, 2147483647, Nessuna - 1};
  for (const std::int32_t chiave : chiavi) {
    SCOPED_TRACE(chiave);
    ELEM solo;
    EXPECT_EQ(solo.ChiaveEstrattoConto(), Nessuna);
    solo.ImpostaChiaveEstrattoConto(chiave);
    EXPECT_EQ(solo.ChiaveEstrattoConto(), chiave);
    EXPECT_FALSE(solo.HaValori());

    // Copies of the key alone; an element with working values overwritten by one has them
    // back at their start values, the key carried.
    ELEM copia(solo);
    EXPECT_EQ(copia.ChiaveEstrattoConto(), chiave);
    EXPECT_FALSE(copia.HaValori());
    ELEM conValori;
    conValori.Valori().QtaAtt = 3.0;
    conValori.ImpostaChiaveEstrattoConto(17);
    conValori = solo;
    EXPECT_EQ(conValori.ChiaveEstrattoConto(), chiave);
    EXPECT_EQ(conValori.Valori().NREC_FILE1, chiave);
    EXPECT_EQ(conValori.Valori().QtaAtt, 0.0);

    // The working values made after the key start from it, and the key read and set goes
    // through them from then on.
    const ELEM& letto = solo;
    EXPECT_EQ(letto.Valori().NREC_FILE1, chiave);
    EXPECT_EQ(letto.Valori().NumCodAuto, -1.0);
    solo.Valori().TotQta = 2.5;
    EXPECT_EQ(solo.Valori().NREC_FILE1, chiave);
    solo.Valori().NREC_FILE1 = 8;
    EXPECT_EQ(solo.ChiaveEstrattoConto(), 8);
    solo.ImpostaChiaveEstrattoConto(Nessuna);
    EXPECT_EQ(solo.Valori().NREC_FILE1, Nessuna);
    EXPECT_EQ(solo.Valori().TotQta, 2.5);
    ELEM copiaValori(solo);
    EXPECT_EQ(copiaValori.Valori().TotQta, 2.5);
    EXPECT_EQ(copiaValori.ChiaveEstrattoConto(), Nessuna);

    // Taken away, the key alone leaves the element as it started.
    copia.ImpostaChiaveEstrattoConto(Nessuna);
    EXPECT_EQ(copia.ChiaveEstrattoConto(), Nessuna);
    EXPECT_FALSE(copia.HaValori());
    const ELEM& vuoto = copia;
    EXPECT_EQ(vuoto.Valori().NREC_FILE1, Nessuna);
    EXPECT_FALSE(copia.HaValori());
  }
}

}  // namespace
}  // namespace qo
