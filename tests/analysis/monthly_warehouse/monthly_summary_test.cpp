// The monthly warehouse summary: the table of the chosen articles, the monthly sums of the
// journal entries by direction and measure, the totals and average rows, the list of faulty
// entries, the view with its null rows and column presets, and the grouping by a registry
// field. The expected figures are worked out by hand from the entries below.

#include "analysis/monthly_warehouse/monthly_summary.h"
#include "../../documents/test_registries.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "warehouse/warehouse_journal.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace qo::test {
namespace {

REC_PNOT2v Entrata(int numero, int tipo, int g, int m, int a, const char* codice, double qta,
                   double importo, double costo, float iva = 22, const char* riferimento = "") {
  REC_PNOT2v r;
  r.NumPN = numero;
  r.TpMovPN = static_cast<std::uint16_t>(tipo);
  r.PNG = static_cast<std::uint16_t>(g);
  r.PNM = static_cast<std::uint16_t>(m);
  r.PNA = static_cast<std::uint16_t>(a);
  r.CodArt3 = QString::fromUtf8(codice);
  r.Descr3 = QStringLiteral("Articolo ") + r.CodArt3;
  r.QTA = qta;
  r.PnImporto = importo;
  r.PnCosto = costo;
  r.PnIva = iva;
  r.nBolFat = QString::fromUtf8(riferimento);
  return r;
}

// Writes a journal file of a year whole: the header record, then the entries as they are
// (an entry may be dated in another year than its file's).
void ScriviGiornale(int anno, const std::vector<REC_PNOT2v>& entrate) {
  QByteArray dati(DimRecPnotaMag, '\0');
  dati[DimRecPnotaMag - 1] = 'N';
  for (const REC_PNOT2v& e : entrate) dati += CompattaRecPnota(e);
  QFile f(NomeFilePnotaMag(anno, false));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(dati), dati.size());
}

class RiepilogoMensileTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirProgramma + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ModoRete = false;
    NumTentativiRete = 2;
    ScalaAttesaTentativi = 0.01;
    GiornoLavoro = 15;
    MeseLavoro = 6;
    AnnoLavoro = 2024;
    CodFormatoImporti = 12;
    CodFormatoQuantita = 14;
    vite = articoli.Aggiungi({{1, "VITE"}, {3, "Vite M6"}, {7, "FERRO"}});
    dado = articoli.Aggiungi({{1, "DADO"}, {3, "Dado M6"}, {7, "FERRO"}});
    bullone = articoli.Aggiungi({{1, "BULLONE"}, {3, "Bullone"}, {20, "1"}, {7, "ACCIAIO"}});
    rondella = articoli.Aggiungi({{1, "RONDELLA"}, {3, "Rondella"}});
    chiodo = articoli.Aggiungi({{1, "CHIODO"}, {3, ""}, {7, "ACCIAIO"}});
    perno = articoli.Aggiungi({{1, "PERNO"}, {3, "Perno"}});
    for (ELEM* e : {vite, dado, bullone, rondella, chiodo}) e->ValidoSel = true;
    ArchivioArticoli = &articoli.a;
  }
  void TearDown() override {
    ArchivioArticoli = nullptr;
    AmbienteTest::TearDown();
  }
  void ScriviMovimenti() {
    std::vector<REC_PNOT2v> e2024 = {
        Entrata(1, 4, 10, 1, 2024, "VITE", 5, 10, 4),
        Entrata(2, 5, 15, 3, 2024, "VITE", 2, 12, 4),
        Entrata(3, 3, 20, 1, 2024, "DADO", 10, 1.5, 1),
        Entrata(4, 1, 1, 1, 2024, "VITE", 100, 0, 4, 22, "DA_INV"),
        Entrata(5, 1, 5, 2, 2024, "VITE", 50, 0, 4),
        Entrata(6, 6, 10, 2, 2024, "DADO", 7, 0, 2),
        Entrata(7, 4, 10, 4, 2024, "CHIODO", 0, 1, 0),
        Entrata(8, 4, 12, 4, 2024, "CHIODO", 3, 0, 0),
        Entrata(9, 4, 28, 12, 2023, "VITE", 4, 10, 4),
        Entrata(10, 4, 10, 5, 2024, "BULLONE", 9, 10, 4),
        Entrata(11, 4, 10, 5, 2024, "PERNO", 9, 10, 4),
        Entrata(12, 4, 10, 7, 2024, "VITE", 1, 10, 4),
        Entrata(13, 12, 10, 8, 2024, "VITE", 6, 10, 4),
    };
    e2024[0].ForCli = QStringLiteral("ROSSI SRL");
    e2024[0].PnCitta = QStringLiteral("Roma");
    e2024[11].ForCli = QStringLiteral("BIANCHI SNC");
    e2024[11].PnCitta = QStringLiteral("Milano");
    e2024[11].PnCodCli1 = 2;
    e2024[11].PnNuovoCli = true;
    ScriviGiornale(2024, e2024);
    ScriviGiornale(2023, {Entrata(1, 4, 20, 12, 2023, "DADO", 1, 1.5, 1)});
  }
  OpzioniRiepilogoMensile AnnoIntero() {
    OpzioniRiepilogoMensile o;
    o.anno = 2024;
    return o;
  }

  RegistroProva articoli{AArticoli78, {{1, 10}, {3, 20}, {20, 2}, {7, 10}}};
  ELEM* vite = nullptr;
  ELEM* dado = nullptr;
  ELEM* bullone = nullptr;
  ELEM* rondella = nullptr;
  ELEM* chiodo = nullptr;
  ELEM* perno = nullptr;
  RiepilogoMensile r;
};

QStringList Riga(const platform::ModelloGriglia& g, int riga, int primaColonna, int ultimaColonna) {
  QStringList celle;
  for (int c = primaColonna; c <= ultimaColonna; ++c) celle << g.Cella(c, riga);
  return celle;
}

TEST_F(RiepilogoMensileTest, TabellaDegliArticoliScelti) {
  EXPECT_EQ(CostruisciTabellaRiepilogo(r, ArchivioArticoli, 0), 5);
  // The article whose field 20 reads "1" is left out and no longer chosen.
  EXPECT_EQ(r.articoli, 4);
  EXPECT_FALSE(bullone->ValidoSel);
  EXPECT_TRUE(vite->ValidoSel);
  const auto& t = r.tabella;
  EXPECT_EQ(t.Colonne(), 18);
  EXPECT_EQ(Riga(t, 0, 0, 17),
            (QStringList{"N.", "Codice", "Descrizione", "Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                         "Lug", "Ago", "Set", "Ott", "Nov", "Dic", "Totale", "", "Commento"}));
  EXPECT_EQ(Riga(t, 1, 0, 2), (QStringList{"1", "VITE", "Vite M6"}));
  EXPECT_EQ(Riga(t, 3, 0, 2), (QStringList{"3", "RONDELLA", "Rondella"}));
  EXPECT_EQ(Riga(t, 4, 0, 2), (QStringList{"4", "CHIODO", ""}));
  EXPECT_EQ(r.colonne.size(), 15);
  EXPECT_EQ(r.colonne.at(12), QStringLiteral("Totale"));
  EXPECT_EQ(r.colonne.at(13), QStringLiteral("Colonna 16"));

  // With the registry field (position 4, field 7): its name heads column 16, "-" when blank.
  CostruisciTabellaRiepilogo(r, ArchivioArticoli, 4);
  EXPECT_EQ(t.Cella(16, 0), QStringLiteral("Campo 7"));
  EXPECT_EQ(t.Cella(16, 1), QStringLiteral("FERRO"));
  EXPECT_EQ(t.Cella(16, 3), QStringLiteral("-"));
  EXPECT_EQ(r.colonne.at(13), QStringLiteral("Campo 7"));
}

TEST_F(RiepilogoMensileTest, VenditeInQuantitaConTotaliMediaEErrori) {
  ScriviMovimenti();
  CostruisciTabellaRiepilogo(r, ArchivioArticoli, 0);
  OpzioniRiepilogoMensile o = AnnoIntero();
  o.errate = true;
  QString errori;
  porta().gestori[QStringLiteral("FormAgg")] = [&errori](QDialog& d) {
    errori = Controllo<QPlainTextEdit>(d, QStringLiteral("Memo1"))->toPlainText();
    d.reject();
  };
  ASSERT_EQ(CalcolaRiepilogoMensile(r, o), EsitoRiepilogo::Calcolato);
  const auto& t = r.tabella;
  // VITE: 5 in January (immediate invoice), 2 in March (retail), 1 in July, and the entry of
  // the 2024 journal dated December 2023 (the period has no start: it runs up to 31/12/2024);
  // the loads and the goods move do not count.
  EXPECT_EQ(Riga(t, 1, 3, 15),
            (QStringList{"5", "", "2", "", "", "", "1", "", "", "", "", "4", "12"}));
  // DADO: 10 in January; the production entry does not count.
  EXPECT_EQ(Riga(t, 2, 3, 15),
            (QStringList{"10", "", "", "", "", "", "", "", "", "", "", "", "10"}));
  // RONDELLA never moved: blank months and total.
  EXPECT_EQ(Riga(t, 3, 3, 15), QStringList(13, QString()));
  // CHIODO: the entry without quantity adds nothing, the one without price 3.
  EXPECT_EQ(t.Cella(6, 4), QStringLiteral("3"));
  EXPECT_EQ(t.Cella(15, 4), QStringLiteral("3"));
  EXPECT_EQ(t.Cella(2, 6), QStringLiteral("Totali"));
  EXPECT_EQ(Riga(t, 6, 3, 15),
            (QStringList{"15", "", "2", "3", "", "", "1", "", "", "", "", "4", "25"}));
  // The average divides by the four articles, the one never moved included.
  EXPECT_EQ(t.Cella(2, 7), QStringLiteral("Media mensile"));
  EXPECT_EQ(Riga(t, 7, 3, 15),
            (QStringList{"3,75", "", "0,5", "0,75", "", "", "0,25", "", "", "", "", "1", "6,25"}));
  // The faulty entries of the chosen articles, whatever the filters.
  ASSERT_EQ(r.righeErrate, 3);
  const QStringList righe = errori.split(QLatin1Char('\n'));
  ASSERT_GE(righe.size(), 6);
  EXPECT_TRUE(righe[0].endsWith(QStringLiteral("REGISTRAZIONI DI PRIMA NOTA ERRATE")));
  EXPECT_EQ(righe[3], QString(137, QLatin1Char('_')));
  const auto spazi = [](int n) { return QString(n, QLatin1Char(' ')); };
  // "N. PN" in 5, "DATA" in 10, " ", "Codice" in 15, " ", ...
  EXPECT_EQ(righe[2].left(32),
            QStringLiteral("N. PNDATA") + spazi(6) + QStringLiteral(" Codice") + spazi(10));
  EXPECT_TRUE(righe[2].endsWith(QStringLiteral("T Quant.") + spazi(2) +
                                QStringLiteral("Prez.Unit DdT/Fat") + spazi(5) +
                                QStringLiteral("***ERRORE***")));
  // Number in 5, date in 10, code in 15, description in 60, kind in 1, quantity in 7, unit
  // price in 10, reference in 10, the error.
  EXPECT_EQ(righe[4], QStringLiteral("7") + spazi(4) + QStringLiteral(" 10/04/2024 CHIODO") +
                          spazi(9) + QStringLiteral(" Articolo CHIODO") + spazi(45) +
                          QStringLiteral(" 4 ") + spazi(6) + QStringLiteral("0 ") + spazi(6) +
                          QStringLiteral("1,00 ") + spazi(10) + QStringLiteral(" nella quantità"));
  EXPECT_TRUE(righe[5].startsWith(QStringLiteral("8     12/04/2024 CHIODO ")));
  EXPECT_TRUE(righe[5].endsWith(QStringLiteral(" nel prezzo")));
  EXPECT_TRUE(righe[6].startsWith(QStringLiteral("9     28/12/2023 VITE ")));
  EXPECT_TRUE(righe[6].endsWith(QStringLiteral(" nella data")));
  // The list's file is deleted once shown.
  EXPECT_FALSE(QFile::exists(PercorsoFileTmp(QStringLiteral("ErrPnMInv.tmp"))));
}

TEST_F(RiepilogoMensileTest, ImportiIvaCompresaEAcquistiSenzaSaldi) {
  ScriviMovimenti();
  CostruisciTabellaRiepilogo(r, ArchivioArticoli, 0);
  OpzioniRiepilogoMensile o = AnnoIntero();
  o.importi = true;
  o.ivaCompresa = true;
  ASSERT_EQ(CalcolaRiepilogoMensile(r, o), EsitoRiepilogo::Calcolato);
  // 5 x 10 x 1.22, 2 x 12 x 1.22, 1 x 10 x 1.22, 4 x 10 x 1.22.
  EXPECT_EQ(r.tabella.Cella(3, 1), QStringLiteral("61,00"));
  EXPECT_EQ(r.tabella.Cella(5, 1), QStringLiteral("29,28"));
  EXPECT_EQ(r.tabella.Cella(14, 1), QStringLiteral("48,80"));
  EXPECT_EQ(r.tabella.Cella(15, 1), QStringLiteral("151,28"));

  // Purchases in quantity: the opening balance of 1 January ("DA_INV") is excluded.
  o = AnnoIntero();
  o.vendite = false;
  CalcolaRiepilogoMensile(r, o);
  EXPECT_EQ(r.tabella.Cella(3, 1), QString());
  EXPECT_EQ(r.tabella.Cella(4, 1), QStringLiteral("50"));
  EXPECT_EQ(r.tabella.Cella(15, 1), QStringLiteral("50"));
  o.escludiSaldi = false;
  CalcolaRiepilogoMensile(r, o);
  EXPECT_EQ(r.tabella.Cella(3, 1), QStringLiteral("100"));
  EXPECT_EQ(r.tabella.Cella(15, 1), QStringLiteral("150"));
  // With sales the balance switch is not shown and excludes nothing it could hold.
  EXPECT_EQ(r.tabella.Cella(15, 2), QString());
}

TEST_F(RiepilogoMensileTest, PeriodoSuDueAnniEFiltri) {
  ScriviMovimenti();
  CostruisciTabellaRiepilogo(r, ArchivioArticoli, 0);
  OpzioniRiepilogoMensile o;
  o.interoAnno = false;
  o.daA = true;
  o.dataDa = QDate(2023, 12, 1);
  o.dataA = QDate(2024, 3, 31);
  o.errate = true;
  QString errori;
  porta().gestori[QStringLiteral("FormAgg")] = [&errori](QDialog& d) {
    errori = Controllo<QPlainTextEdit>(d, QStringLiteral("Memo1"))->toPlainText();
    d.reject();
  };
  ASSERT_EQ(CalcolaRiepilogoMensile(r, o), EsitoRiepilogo::Calcolato);
  // The entry filed in 2024 but dated December 2023 lies in the period: it counts in December
  // (with the 2023 journal's own) and is listed "nella data".
  EXPECT_EQ(r.tabella.Cella(14, 1), QStringLiteral("4"));
  EXPECT_EQ(r.tabella.Cella(14, 2), QStringLiteral("1"));
  EXPECT_EQ(r.tabella.Cella(15, 1), QStringLiteral("11"));
  EXPECT_TRUE(errori.contains(QStringLiteral("28/12/2023 VITE")));
  EXPECT_TRUE(errori.contains(QStringLiteral("nella data")));

  // The name filter and the new customers: only BIANCHI's entry of July is left.
  o = AnnoIntero();
  o.filtri[FiltroRiepNome] = {true, QStringLiteral("BIANCHI")};
  CalcolaRiepilogoMensile(r, o);
  EXPECT_EQ(r.tabella.Cella(15, 1), QStringLiteral("1"));
  EXPECT_EQ(r.tabella.Cella(15, 2), QString());
  o = AnnoIntero();
  o.clienti = QLatin1Char('N');
  CalcolaRiepilogoMensile(r, o);
  EXPECT_EQ(r.tabella.Cella(15, 1), QStringLiteral("1"));
  o.clienti = QLatin1Char('A');
  o.categorie[0] = {SceltaCategoria::UnaSola, QStringLiteral("02"), true};
  CalcolaRiepilogoMensile(r, o);
  EXPECT_EQ(r.tabella.Cella(15, 1), QStringLiteral("11"));
}

TEST_F(RiepilogoMensileTest, IlCalcoloSiInterrompe) {
  ScriviMovimenti();
  CostruisciTabellaRiepilogo(r, ArchivioArticoli, 0);
  int chiamate = 0;
  EXPECT_EQ(CalcolaRiepilogoMensile(r, AnnoIntero(),
                                    [&](int fatti, int totale) {
                                      EXPECT_LE(fatti, totale);
                                      return ++chiamate < 3;
                                    }),
            EsitoRiepilogo::Interrotto);
  // Stopped at the third entry: VITE's 5 of January and 2 of March added, no totals written.
  EXPECT_EQ(r.tabella.Cella(3, 1), QStringLiteral("5"));
  EXPECT_EQ(r.tabella.Cella(2, 6), QString());
  EXPECT_EQ(r.tabella.Cella(15, 1), QString());
  EXPECT_FALSE(r.calcolato);
}

TEST_F(RiepilogoMensileTest, SenzaPrimaNotaNienteCalcolato) {
  CostruisciTabellaRiepilogo(r, ArchivioArticoli, 0);
  EXPECT_EQ(CalcolaRiepilogoMensile(r, AnnoIntero()), EsitoRiepilogo::PrimaNotaNonTrovata);
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Errore: Prima nota non trovata")});
  EXPECT_FALSE(r.calcolato);
}

TEST_F(RiepilogoMensileTest, RigheNulleDecisePerIlTotale) {
  ScriviMovimenti();
  CostruisciTabellaRiepilogo(r, ArchivioArticoli, 0);
  ASSERT_EQ(CalcolaRiepilogoMensile(r, AnnoIntero()), EsitoRiepilogo::Calcolato);
  std::vector<int> tutte;
  for (int c = 3; c <= 15; ++c) tutte.push_back(c);
  platform::ModelloGriglia vista;
  CostruisciVistaRiepilogo(r, tutte, true, vista);
  // RONDELLA (never moved) goes; CHIODO, moved but without a description, stays.
  EXPECT_EQ(Riga(vista, 1, 0, 2), (QStringList{"1", "VITE", "Vite M6"}));
  EXPECT_EQ(Riga(vista, 2, 0, 2), (QStringList{"2", "DADO", "Dado M6"}));
  EXPECT_EQ(Riga(vista, 3, 0, 2), (QStringList{"3", "CHIODO", ""}));
  EXPECT_EQ(vista.Cella(15, 3), QStringLiteral("3"));
  EXPECT_EQ(vista.Cella(2, 5), QStringLiteral("Totali"));
  EXPECT_EQ(UltimaRigaConCodice(vista), 3);
  // Unticked, the article comes back.
  CostruisciVistaRiepilogo(r, tutte, false, vista);
  EXPECT_EQ(Riga(vista, 3, 0, 2), (QStringList{"3", "RONDELLA", "Rondella"}));
  EXPECT_EQ(Riga(vista, 4, 0, 2), (QStringList{"4", "CHIODO", ""}));
}

TEST_F(RiepilogoMensileTest, PresetDelleColonne) {
  CostruisciTabellaRiepilogo(r, ArchivioArticoli, 0);
  struct Caso {
    int preset;
    QStringList intestazioni;
  } casi[] = {
      {0, {"N.", "Codice", "Descrizione", "Gen", "Feb", "Mar"}},
      {3, {"N.", "Codice", "Descrizione", "Ott", "Nov", "Dic"}},
      {5, {"N.", "Codice", "Descrizione", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.preset);
    const auto spunte = PresetColonneRiepilogo(c.preset);
    std::vector<int> colonne;
    for (int i = 0; i < 15; ++i)
      if (spunte[std::size_t(i)]) colonne.push_back(i + 3);
    platform::ModelloGriglia vista;
    CostruisciVistaRiepilogo(r, colonne, true, vista);
    EXPECT_EQ(Riga(vista, 0, 0, vista.Colonne() - 1), c.intestazioni);
  }
}

TEST_F(RiepilogoMensileTest, RaggruppaPerCampoDellAnagrafica) {
  ScriviMovimenti();
  CostruisciTabellaRiepilogo(r, ArchivioArticoli, 4);
  ASSERT_EQ(CalcolaRiepilogoMensile(r, AnnoIntero()), EsitoRiepilogo::Calcolato);
  EXPECT_FALSE(RaggruppaRiepilogo(r));
  const auto& t = r.tabella;
  EXPECT_EQ(t.Cella(1, 0), QStringLiteral("Campo 7"));
  EXPECT_EQ(t.Cella(2, 0), QStringLiteral("Commento"));
  // FERRO: VITE and DADO summed; RONDELLA, whose field is blank, stays as it is; ACCIAIO: CHIODO.
  EXPECT_EQ(Riga(t, 1, 0, 3), (QStringList{"1", "FERRO", "", "15"}));
  EXPECT_EQ(t.Cella(15, 1), QStringLiteral("22"));
  EXPECT_EQ(Riga(t, 2, 0, 2), (QStringList{"2", "RONDELLA", "Rondella"}));
  EXPECT_EQ(Riga(t, 3, 0, 2), (QStringList{"3", "ACCIAIO", ""}));
  EXPECT_EQ(t.Cella(15, 3), QStringLiteral("3"));
  EXPECT_EQ(t.Cella(2, 4), QStringLiteral("Totali"));
  EXPECT_EQ(t.Cella(15, 4), QStringLiteral("25"));
  EXPECT_EQ(t.Cella(16, 1), QString());
}

TEST(MovimentiRiepilogo, DirezioneDeiTipi) {
  struct Caso {
    int tipo;
    bool vendite;
    bool acquisti;
  } casi[] = {{0, false, true},   {1, false, true},   {2, false, true},  {3, true, false},
              {4, true, false},   {5, true, false},   {6, false, false}, {7, false, false},
              {12, false, false}, {13, false, false}, {8, true, true},   {20, true, true}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(MovimentoNellaDirezione(c.tipo, true), c.vendite);
    EXPECT_EQ(MovimentoNellaDirezione(c.tipo, false), c.acquisti);
  }
}

}  // namespace
}  // namespace qo::test
