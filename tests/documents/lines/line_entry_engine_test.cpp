// The line entry engine on a row's cells as values: the check of a finished cell (completion,
// numbers re-formatted, "++d", categories, the default VAT, the unit's transformation, the
// recomputation, the "-" description), the fill of a row from an article and the columns
// repeated from the row above. No window, no grid: the row is built here, the settings are
// given, and the cells the engine changes are compared with values worked out by hand from the
// rules of the rows editor (number formats: 14 three decimals as needed, 12 two decimals).

#include "document_lines/entry/line_entry.h"
#include "document_lines/grid/grid_to_rows.h"
#include "documents/lines/rows_editor_fixture.h"
#include "registry/values/value_checks.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qo {
namespace {

constexpr int TreDecimali = 14;  // three decimals, trailing zeros dropped
constexpr int DueDecimali = 12;  // two decimals always

ParametriCella ParametriDiProva() {
  ParametriCella p;
  p.formatoQuantita = TreDecimali;
  p.formatoPrezzo = DueDecimali;
  p.formatoIva = 14;
  p.formatoColli = TreDecimali;
  p.formatoCosti = DueDecimali;
  p.accessoCosti = true;
  p.meseLavoro = 5;
  p.annoLavoro = 2024;
  p.vendita = true;
  p.ivaApplicata = true;
  p.ivaSistema = 22.0;
  p.ricalcolo.formatoQuantita = TreDecimali;
  p.ricalcolo.formatoPrezzo = DueDecimali;
  p.ricalcolo.formatoImporto = DueDecimali;
  p.ricalcolo.formatoCosti = DueDecimali;
  p.ricalcolo.formatoPercentuali = 14;
  return p;
}

// A row of a screw: 1 piece at 10,00 with VAT 22.
CelleRigaDettaglio RigaVite() {
  CelleRigaDettaglio c;
  c.codice = QStringLiteral("A001");
  c.descrizione = QStringLiteral("Vite");
  c.quantita = QStringLiteral("1");
  c.prezzo = QStringLiteral("10,00");
  c.importo = QStringLiteral("10,00");
  c.iva = QStringLiteral("22");
  c.unita = QStringLiteral("PZ");
  return c;
}

// The changed cells of a ModificaCelleRiga by name.
std::map<std::string, QString> Cambiate(const ModificaCelleRiga& m) {
  std::map<std::string, QString> r;
  const auto metti = [&r](const char* nome, const std::optional<QString>& t) {
    if (t) r[nome] = *t;
  };
  const ModificaRigaDettaglio& c = m.celle;
  metti("codice", c.codice);
  metti("descrizione", c.descrizione);
  metti("quantita", c.quantita);
  metti("sconto", c.sconto);
  metti("prezzo", c.prezzo);
  metti("importo", c.importo);
  metti("iva", c.iva);
  metti("unita", c.unita);
  metti("colli", c.colli);
  metti("costo", c.costo);
  for (std::size_t k = 1; k <= 4; ++k)
    metti(("categoria" + std::to_string(k)).c_str(), m.categoria[k]);
  for (std::size_t n = 1; n <= 12; ++n)
    metti(("colonna" + std::to_string(n)).c_str(), c.colonne[n]);
  metti("distinta", m.distinta);
  metti("marca", m.marca);
  return r;
}

std::string Descrivi(const std::map<std::string, QString>& m) {
  std::string s;
  for (const auto& [k, v] : m) s += k + "=\"" + v.toStdString() + "\" ";
  return s;
}

class MotoreImmissione : public test::AmbienteTest {};

// The whole check of a finished cell typed into row riga, both halves with no follow-up in
// between (the follow-ups are the window's).
struct EsitoConvalida {
  std::map<std::string, QString> cambiate;
  QStringList numeriErrati;
  SeguitoCella seguito = SeguitoCella::Nessuno;
  std::optional<RigaRicalcolata> ricalcolo;
};
EsitoConvalida Convalida(CellaRiga cella, int riga, const CelleRigaDettaglio& prima,
                         const QString& digitato, const ParametriCella& p,
                         const std::vector<QString>& colonna = {}) {
  // The typed text into the cell, as the grid holds it when the cell is finished.
  CelleRigaDettaglio celle = prima;
  switch (cella.campo) {
    case CampoRiga::Codice:
      celle.codice = digitato;
      break;
    case CampoRiga::Descrizione:
      celle.descrizione = digitato;
      break;
    case CampoRiga::Quantita:
      celle.quantita = digitato;
      break;
    case CampoRiga::Sconto:
      celle.sconto = digitato;
      break;
    case CampoRiga::Prezzo:
      celle.prezzo = digitato;
      break;
    case CampoRiga::Importo:
      celle.importo = digitato;
      break;
    case CampoRiga::Iva:
      celle.iva = digitato;
      break;
    case CampoRiga::Unita:
      celle.unita = digitato;
      break;
    case CampoRiga::Colli:
      celle.colli = digitato;
      break;
    case CampoRiga::Costo:
      celle.costo = digitato;
      break;
    case CampoRiga::Categoria:
      celle.categoria[static_cast<std::size_t>(cella.n)] = digitato;
      break;
    case CampoRiga::Colonna:
      celle.colonne[static_cast<std::size_t>(cella.n)] = digitato;
      break;
    case CampoRiga::Nessuno:
      break;
  }
  const CelleRigaDettaglio tipo = celle;
  const ColonnaCella altre{static_cast<int>(colonna.size()),
                           [&colonna](int r) { return colonna.at(static_cast<std::size_t>(r)); }};
  EsitoConvalida e;
  const EsitoCellaDigitata d = NormalizzaCellaRiga(cella, riga, celle, altre, p);
  e.numeriErrati = d.numeriErrati;
  e.seguito = d.seguito;
  e.ricalcolo = ConcludiCellaRiga(cella, riga, celle, p, [] { return 1; });
  e.cambiate = Cambiate(CelleCambiate(tipo, celle, riga));
  return e;
}

// Each row: the cell typed, its text, the settings changed, and the cells that change as worked
// out from the rules (the typed cell counted only when its text changes).
TEST_F(MotoreImmissione, AFinishedCellIsCompletedNormalisedAndTheRowRecomputed) {
  struct Caso {
    const char* nome;
    CellaRiga cella;
    const char* digitato;
    void (*prepara)(ParametriCella&, CelleRigaDettaglio&);
    std::map<std::string, QString> attese;
    QStringList errati;
    bool ricalcolata;
  };
  const auto nulla = [](ParametriCella&, CelleRigaDettaglio&) {};
  const Caso casi[] = {
      // 2*3 = 6 pieces at 10,00: 60,00.
      {"QuantitaEspressione",
       {CampoRiga::Quantita},
       "2*3",
       nulla,
       {{"quantita", "6"}, {"importo", "60,00"}},
       {},
       true},
      // Not a number: kept as typed and told; the amount cannot be computed and goes blank.
      {"QuantitaNonNumero",
       {CampoRiga::Quantita},
       "tre",
       nulla,
       {{"importo", ""}},
       {QStringLiteral("tre")},
       true},
      {"PrezzoRiformattato",
       {CampoRiga::Prezzo},
       "7",
       nulla,
       {{"prezzo", "7,00"}, {"importo", "7,00"}},
       {},
       true},
      {"PrezzoNonNumero",
       {CampoRiga::Prezzo},
       "dieci",
       nulla,
       {{"importo", ""}},
       {QStringLiteral("dieci")},
       true},
      // A discount of 10 % recomputes the row: 10,00 x 0,90 = 9,00.
      {"Sconto", {CampoRiga::Sconto}, "10", nulla, {{"importo", "9,00"}}, {}, true},
      // A VAT typed as zero stays "0"; the amount does not change.
      {"IvaZero", {CampoRiga::Iva}, "0,00", nulla, {{"iva", "0"}}, {}, true},
      // An emptied VAT takes the party's rate, else the type's, else the system's.
      {"IvaDelCliente",
       {CampoRiga::Iva},
       "",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.ivaIntestatario = 10.0; },
       {{"iva", "10"}},
       {},
       true},
      {"IvaDelTipo",
       {CampoRiga::Iva},
       "",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.ivaDocumento = 4.0; },
       {{"iva", "4"}},
       {},
       true},
      {"IvaDelSistema", {CampoRiga::Iva}, "", nulla, {{"iva", "22"}}, {}, true},
      // "IVA" unticked: the empty VAT stays empty.
      {"IvaNonApplicata",
       {CampoRiga::Iva},
       "",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.ivaApplicata = false; },
       {},
       {},
       true},
      // A quantity without description: "-", and no default VAT (it needs a description).
      {"QuantitaSenzaDescrizione",
       {CampoRiga::Quantita},
       "2",
       [](ParametriCella&, CelleRigaDettaglio& c) { c = CelleRigaDettaglio{}; },
       {{"descrizione", "-"}},
       {},
       true},
      {"DdtVendita",
       {CampoRiga::Descrizione},
       "++d",
       nulla,
       {{"descrizione", "DdT N.  del /05/2024 PV"}},
       {},
       false},
      {"DdtAcquisto",
       {CampoRiga::Descrizione},
       "++d",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.vendita = false; },
       {{"descrizione", "DdT N.  del /05/2024"}},
       {},
       false},
      // With gifts in use a new description recomputes the row (nothing changes here).
      {"DescrizioneConOmaggi",
       {CampoRiga::Descrizione},
       "Vite M8",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.omaggi = true; },
       {},
       {},
       true},
      // Control characters go, blanks at both ends too.
      {"TestoPulito",
       {CampoRiga::Descrizione},
       "  Vite\tM8 ",
       nulla,
       {{"descrizione", "ViteM8"}},
       {},
       false},
      {"Colli", {CampoRiga::Colli}, "3,500", nulla, {{"colli", "3,5"}}, {}, true},
      {"CostoConAccesso", {CampoRiga::Costo}, "1,5", nulla, {{"costo", "1,50"}}, {}, false},
      {"CostoSenzaAccesso",
       {CampoRiga::Costo},
       "1,5",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.accessoCosti = false; },
       {},
       {},
       false},
      {"ColonnaConFormato",
       {CampoRiga::Colonna, 3},
       "2",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.formatoColonna[3] = DueDecimali; },
       {{"colonna3", "2,00"}},
       {},
       false},
      {"ColonnaDiTesto", {CampoRiga::Colonna, 3}, "rosso", nulla, {}, {}, false},
      // With a quantity formula in force an extra column recomputes the row.
      {"ColonnaConFormula",
       {CampoRiga::Colonna, 1},
       "3",
       [](ParametriCella& p, CelleRigaDettaglio&) {
         p.ricalcolo.formulaQuantita = true;
         p.ricalcolo.testoFormulaQuantita = QStringLiteral("$C1*2");
       },
       {{"quantita", "6"}, {"importo", "60,00"}},
       {},
       true},
      // The unit's transformation (upper case).
      {"UnitaMaiuscola",
       {CampoRiga::Unita},
       " kg ",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.formatoUnita = TrasfMaiuscolo; },
       {{"unita", "KG"}},
       {},
       false},
      // A category is its leading number with the category's name; none stored: the number.
      {"Categoria",
       {CampoRiga::Categoria, 1},
       "7 ferramenta",
       nulla,
       {{"categoria1", "7"}},
       {},
       false},
      {"CategoriaSenzaNumero",
       {CampoRiga::Categoria, 2},
       "ferramenta",
       nulla,
       {{"categoria2", ""}},
       {},
       false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ParametriCella p = ParametriDiProva();
    CelleRigaDettaglio riga = RigaVite();
    c.prepara(p, riga);
    const EsitoConvalida e =
        Convalida(c.cella, 2, riga, QString::fromUtf8(c.digitato), p, {QString(), riga.codice});
    EXPECT_EQ(e.cambiate, c.attese) << Descrivi(e.cambiate);
    EXPECT_EQ(e.numeriErrati, c.errati);
    EXPECT_EQ(e.ricalcolo.has_value(), c.ricalcolata);
    if (e.ricalcolo) EXPECT_EQ(e.ricalcolo->errore, !c.errati.isEmpty());
  }
}

// "+" takes the row above, "++n" data row n when it exists (row 0 being the titles); "+" on
// the first row and a reference past the rows stay as typed.
TEST_F(MotoreImmissione, PlusAndPlusPlusNTakeOtherRowsOfTheColumn) {
  const std::vector<QString> colonna = {QStringLiteral("Descrizione"), QStringLiteral("prima"),
                                        QStringLiteral("seconda"), QString(), QString()};
  struct Caso {
    const char* digitato;
    int riga;
    const char* atteso;
  } casi[] = {{"+", 3, "seconda"}, {"++1", 4, "prima"}, {"++2", 3, "seconda"},
              {"++9", 3, "++9"},   {"+", 1, "+"},       {"++", 3, "Descrizione"},
              {" + ", 3, "+"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.digitato);
    const ColonnaCella altre{static_cast<int>(colonna.size()),
                             [&colonna](int r) { return colonna.at(static_cast<std::size_t>(r)); }};
    EXPECT_EQ(CompletaTestoCella(QString::fromUtf8(c.digitato), c.riga, altre),
              QString::fromUtf8(c.atteso));
  }
  // Through the whole check: the row's description becomes the row above's.
  CelleRigaDettaglio vuota;
  const EsitoConvalida e = Convalida({CampoRiga::Descrizione}, 3, vuota, QStringLiteral("+"),
                                     ParametriDiProva(), colonna);
  EXPECT_EQ(e.cambiate, (std::map<std::string, QString>{{"descrizione", "seconda"}}));
}

// What a column sets off beyond the row's cells is handed back for the window to do.
TEST_F(MotoreImmissione, TheFollowUpsOfAColumnAreHandedBack) {
  struct Caso {
    const char* nome;
    CellaRiga cella;
    const char* digitato;
    void (*prepara)(ParametriCella&, CelleRigaDettaglio&);
    SeguitoCella atteso;
  };
  const auto nulla = [](ParametriCella&, CelleRigaDettaglio&) {};
  const Caso casi[] = {
      {"CodiceSenzaDescrizione",
       {CampoRiga::Codice},
       "A002",
       [](ParametriCella&, CelleRigaDettaglio& c) { c.descrizione.clear(); },
       SeguitoCella::CercaCodice},
      {"CodiceConDescrizione", {CampoRiga::Codice}, "A002", nulla, SeguitoCella::Nessuno},
      {"Importo", {CampoRiga::Importo}, "25", nulla, SeguitoCella::ImportoDigitato},
      {"QuantitaConTabellaPrezzi",
       {CampoRiga::Quantita},
       "3",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.tabellaPrezzi = true; },
       SeguitoCella::ScontoQuantita},
      {"QuantitaConScontoPerQuantita",
       {CampoRiga::Quantita},
       "3",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.tipoSconto = 5; },
       SeguitoCella::ScontoQuantita},
      {"QuantitaSemplice", {CampoRiga::Quantita}, "3", nulla, SeguitoCella::Nessuno},
      {"DescrizioneCercataSenzaCodice",
       {CampoRiga::Descrizione},
       "vite",
       [](ParametriCella& p, CelleRigaDettaglio& c) {
         p.ricercaDescrizione = true;
         c.codice.clear();
       },
       SeguitoCella::Descrizione},
      {"DescrizioneConCodiceNonCercata",
       {CampoRiga::Descrizione},
       "vite",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.ricercaDescrizione = true; },
       SeguitoCella::Nessuno},
      {"DescrizioneLunga",
       {CampoRiga::Descrizione},
       "una descrizione di 27 lettere",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.larghezzaDescrizione = 20; },
       SeguitoCella::Descrizione},
      {"DescrizioneLungaRigaStretta",
       {CampoRiga::Descrizione},
       "una descrizione lunga",
       [](ParametriCella& p, CelleRigaDettaglio&) { p.larghezzaDescrizione = 10; },
       SeguitoCella::Nessuno},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ParametriCella p = ParametriDiProva();
    CelleRigaDettaglio riga = RigaVite();
    c.prepara(p, riga);
    EXPECT_EQ(Convalida(c.cella, 1, riga, QString::fromUtf8(c.digitato), p).seguito, c.atteso);
  }
}

// The letters copy the named columns of the row above; "Q" multiplies a quantity already
// there; nothing on the first row, a row without description or without letters.
TEST_F(MotoreImmissione, RepeatLettersCopyTheNamedColumnsOfTheRowAbove) {
  CelleRigaDettaglio sopra = RigaVite();
  sopra.quantita = QStringLiteral("2,5");
  sopra.sconto = QStringLiteral("10+5");
  sopra.costo = QStringLiteral("0,20");
  sopra.categoria[1] = QStringLiteral("3-Viteria");
  sopra.categoria[4] = QStringLiteral("1-Sede");
  sopra.colonne[1] = QStringLiteral("c1");
  sopra.colonne[10] = QStringLiteral("c10");
  sopra.colonne[12] = QStringLiteral("c12");
  CelleRigaDettaglio sotto;
  sotto.descrizione = QStringLiteral("Dado");
  struct Caso {
    const char* lettere;
    int riga;
    const char* quantita;
    std::map<std::string, QString> attese;
  } casi[] = {
      {"q", 2, "", {{"quantita", "2,5"}}},
      {"Q", 2, "4", {{"quantita", "10"}}},
      {"SZIVUCW",
       2,
       "",
       {{"sconto", "10+5"},
        {"prezzo", "10,00"},
        {"importo", "10,00"},
        {"iva", "22"},
        {"unita", "PZ"},
        {"costo", "0,20"}}},
      {"KY", 2, "", {{"categoria1", "3-Viteria"}, {"categoria4", "1-Sede"}}},
      {"10B", 2, "", {{"colonna1", "c1"}, {"colonna10", "c10"}, {"colonna12", "c12"}}},
      {"QZ", 1, "", {}},
      {"", 2, "", {}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.lettere);
    CelleRigaDettaglio celle = sotto;
    celle.quantita = QString::fromUtf8(c.quantita);
    const CelleRigaDettaglio prima = celle;
    RipetiCelleRigaPrecedente(QString::fromUtf8(c.lettere), c.riga, sopra, celle, TreDecimali);
    const auto cambiate = Cambiate(CelleCambiate(prima, celle, c.riga));
    EXPECT_EQ(cambiate, c.attese) << Descrivi(cambiate);
  }
  // A row without description takes nothing.
  CelleRigaDettaglio senza;
  RipetiCelleRigaPrecedente(QStringLiteral("QZ"), 2, sopra, senza, TreDecimali);
  EXPECT_TRUE(Cambiate(CelleCambiate(CelleRigaDettaglio{}, senza, 2)).empty());
}

// The fill of a row from an article: the update mode gives quantity, price, discount and VAT;
// replacing an article with the box unticked keeps them; associating keeps them too; a "%" row
// takes its base from the rows above; the batch goes into the code and its column.
TEST_F(MotoreImmissione, AnArticleFillsTheRowByTheUpdateMode) {
  std::vector<std::string> chiesti;
  const auto articolo = [&chiesti] {
    ArticoloPerRiga a;
    a.codice = QStringLiteral("A002");
    a.descrizione = QStringLiteral("Dado M8");
    a.iva = QStringLiteral("22");
    a.unita = QStringLiteral("PZ");
    a.categoria = {QString(), QStringLiteral("3"), QStringLiteral("4-Nord"), QString(),
                   QStringLiteral("1")};
    a.costo = QStringLiteral("0,10");
    a.colonne[2] = QStringLiteral("zincato");
    a.quantita = [&chiesti] {
      chiesti.push_back("quantita");
      return QStringLiteral("3");
    };
    a.prezzo = [&chiesti](const QString& q, const QString& categoria) {
      chiesti.push_back("prezzo " + q.toStdString() + " " + categoria.toStdString());
      return QStringLiteral("0,30");
    };
    a.sconto = [&chiesti] {
      chiesti.push_back("sconto");
      return QStringLiteral("5");
    };
    a.percentuale = [&chiesti] {
      chiesti.push_back("percentuale");
      return BasePercentuale{QStringLiteral("120,00"), QStringLiteral("10")};
    };
    return a;
  };
  const std::map<std::string, QString> tutto = {
      {"codice", "A002"},       {"descrizione", "Dado M8"},
      {"quantita", "3"},        {"prezzo", "0,30"},
      {"sconto", "5"},          {"iva", "22"},
      {"unita", "PZ"},          {"categoria1", "3"},
      {"categoria2", "4-Nord"}, {"categoria4", "1"},
      {"costo", "0,10"},        {"colonna2", "zincato"}};

  struct Caso {
    const char* nome;
    void (*prepara)(ArticoloPerRiga&, CelleRigaDettaglio&);
    std::map<std::string, QString> attese;
    std::vector<std::string> chiesti;
  };
  const Caso casi[] = {
      {"RigaVuota",
       [](ArticoloPerRiga&, CelleRigaDettaglio&) {},
       tutto,
       {"quantita", "prezzo 3 3", "sconto"}},
      // The box unticked on a row with code and description: a new code changes the article's
      // cells but not quantity, price, discount and VAT.
      {"SostituzioneSenzaAggiornare",
       [](ArticoloPerRiga& a, CelleRigaDettaglio& c) {
         a.aggiornaQta = false;
         c = RigaVite();
       },
       {{"codice", "A002"},
        {"descrizione", "Dado M8"},
        {"categoria1", "3"},
        {"categoria2", "4-Nord"},
        {"categoria4", "1"},
        {"costo", "0,10"},
        {"colonna2", "zincato"}},
       {}},
      // The same code again: only code and description are written (here unchanged).
      {"StessoCodiceSenzaAggiornare",
       [](ArticoloPerRiga& a, CelleRigaDettaglio& c) {
         a.aggiornaQta = false;
         c = RigaVite();
         c.codice = QStringLiteral("A002");
       },
       {{"descrizione", "Dado M8"}},
       {}},
      {"Associato",
       [](ArticoloPerRiga& a, CelleRigaDettaglio& c) {
         a.associa = true;
         c = RigaVite();
       },
       {{"codice", "A002"},
        {"descrizione", "Dado M8"},
        {"categoria1", "3"},
        {"categoria2", "4-Nord"},
        {"categoria4", "1"},
        {"costo", "0,10"},
        {"colonna2", "zincato"}},
       {}},
      // A "%" article without a price: the base of the rows above, its discount copied.
      {"Percentuale",
       [](ArticoloPerRiga& a, CelleRigaDettaglio&) {
         a.unita = QStringLiteral("%");
         a.prezzo = nullptr;
         a.sconto = nullptr;
       },
       {{"codice", "A002"},
        {"descrizione", "Dado M8"},
        {"quantita", "3"},
        {"prezzo", "120,00"},
        {"sconto", "10"},
        {"iva", "22"},
        {"unita", "%"},
        {"categoria1", "3"},
        {"categoria2", "4-Nord"},
        {"categoria4", "1"},
        {"costo", "0,10"},
        {"colonna2", "zincato"}},
       {"quantita", "percentuale"}},
      // The reorder quantity replaces the default one before the price is asked.
      {"Riordino",
       [](ArticoloPerRiga& a, CelleRigaDettaglio&) {
         a.riordino = [](const QString& q) { return q + QStringLiteral("0"); };
       },
       {{"codice", "A002"},
        {"descrizione", "Dado M8"},
        {"quantita", "30"},
        {"prezzo", "0,30"},
        {"sconto", "5"},
        {"iva", "22"},
        {"unita", "PZ"},
        {"categoria1", "3"},
        {"categoria2", "4-Nord"},
        {"categoria4", "1"},
        {"costo", "0,10"},
        {"colonna2", "zincato"}},
       {"quantita", "prezzo 30 3", "sconto"}},
      // The batch: into the code (placement "Codice" or "entrambi") and its extra column;
      // the document's number into its column.
      {"Lotto",
       [](ArticoloPerRiga& a, CelleRigaDettaglio&) {
         a.lotto = QStringLiteral("L7");
         a.lottoNelCodice = true;
         a.colonnaLotto = 5;
         a.colonnaNumeroDoc = 6;
         a.numeroDoc = QStringLiteral("12/A");
       },
       {{"codice", "A002+L7"},
        {"descrizione", "Dado M8"},
        {"quantita", "3"},
        {"prezzo", "0,30"},
        {"sconto", "5"},
        {"iva", "22"},
        {"unita", "PZ"},
        {"categoria1", "3"},
        {"categoria2", "4-Nord"},
        {"categoria4", "1"},
        {"costo", "0,10"},
        {"colonna2", "zincato"},
        {"colonna5", "L7"},
        {"colonna6", "12/A"}},
       {"quantita", "prezzo 3 3", "sconto"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    chiesti.clear();
    ArticoloPerRiga a = articolo();
    CelleRigaDettaglio celle;
    c.prepara(a, celle);
    const CelleRigaDettaglio prima = celle;
    QString marca = QStringLiteral("4");
    RiempiCelleDaArticolo(a, 4, celle, marca);
    const auto cambiate = Cambiate(CelleCambiate(prima, celle, 4));
    EXPECT_EQ(cambiate, c.attese) << Descrivi(cambiate);
    EXPECT_EQ(chiesti, c.chiesti);
    EXPECT_EQ(marca, QStringLiteral("4"));
  }
  // A row marked "New" (a code not in the registry) gets its number back; the packages and
  // the bill column are emptied.
  ArticoloPerRiga a = articolo();
  CelleRigaDettaglio celle;
  celle.colli = QStringLiteral("2");
  celle.distinta = QStringLiteral("D1");
  QString marca = QStringLiteral("New");
  RiempiCelleDaArticolo(a, 7, celle, marca);
  EXPECT_EQ(marca, QStringLiteral("7"));
  EXPECT_TRUE(celle.colli.isEmpty());
  EXPECT_TRUE(celle.distinta.isEmpty());
}

// The base of a "%" row: the first row above with an amount and a unit that is not "%"; its
// amount as shown, or quantity x price with its discount copied when it has one.
TEST_F(MotoreImmissione, ThePercentageRowTakesItsBaseFromTheRowsAbove) {
  std::vector<CelleRigaDettaglio> righe(5);
  righe[1].importo = QStringLiteral("50,00");
  righe[2].quantita = QStringLiteral("4");
  righe[2].prezzo = QStringLiteral("25,00");
  righe[2].sconto = QStringLiteral("10");
  righe[2].importo = QStringLiteral("90,00");
  righe[3].unita = QStringLiteral("%");
  righe[3].importo = QStringLiteral("9,00");
  const auto celle = [&righe](int r) { return righe.at(static_cast<std::size_t>(r)); };
  const BasePercentuale base = ImponibileRigaPercentuale(4, celle, TreDecimali, DueDecimali);
  EXPECT_EQ(base.prezzo, QStringLiteral("100,00"));
  EXPECT_EQ(base.sconto, std::optional<QString>(QStringLiteral("10")));
  const BasePercentuale prima = ImponibileRigaPercentuale(2, celle, TreDecimali, DueDecimali);
  EXPECT_EQ(prima.prezzo, QStringLiteral("50,00"));
  EXPECT_FALSE(prima.sconto.has_value());
  EXPECT_TRUE(ImponibileRigaPercentuale(1, celle, TreDecimali, DueDecimali).prezzo.isEmpty());
}

// The engine through the editor, as a person types: a "%" article takes the base of the row
// above with its discount (4 x 25,00 less 10 % is 90,00, so the base is 100,00 and the discount
// 10 is copied); a category typed as a number keeps the number (no category stored); "+" in
// the category column takes the row above's.
class ImmissioneMotoreFinestra : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    CreaArticoli({{{1, "P10"}, {3, "Sconto cassa"}, {4, "%"}, {5, "22"}}});
    ApriDettaglio(TipoDocFattura);
  }
};

TEST_F(ImmissioneMotoreFinestra, APercentageArticleAndCategoriesThroughTheGrid) {
  DigitaEInvio(ColDescrizione(), 1, QStringLiteral("Lastre"));
  DigitaEInvio(ColQuantita(), 1, QStringLiteral("4"));
  DigitaEInvio(ColPrezzo(), 1, QStringLiteral("25"));
  DigitaEInvio(ColSconto(), 1, QStringLiteral("10"));
  ASSERT_EQ(C(ColImporto(), 1), QStringLiteral("90,00"));
  DigitaEInvio(ColCodice(), 2, QStringLiteral("P10"));
  EXPECT_EQ(C(ColDescrizione(), 2), QStringLiteral("Sconto cassa"));
  EXPECT_EQ(C(ColUnita(), 2), QStringLiteral("%"));
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("100,00"));
  EXPECT_EQ(C(ColSconto(), 2), QStringLiteral("10"));

  DigitaEInvio(ColCategoria(2), 1, QStringLiteral("7 nord"));
  EXPECT_EQ(C(ColCategoria(2), 1), QStringLiteral("7"));
  DigitaEInvio(ColCategoria(2), 2, QStringLiteral("+"));
  EXPECT_EQ(C(ColCategoria(2), 2), QStringLiteral("7"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

}  // namespace
}  // namespace qo
