/*
 * Runs each kind of search condition over a ten-element archive in memory and compares the
 * elements found with lists of their positions. The fixture lays out the fields, fills the
 * elements from a table of rows and links them in a chain. RicercaCondizione and the other filters
 * leave their result in the ValidoGrd flag of the elements, which Trovati reads back; Solo sets
 * the flags beforehand when a search has to work within a table. A search either starts from the
 * whole archive or narrows what is already flagged, so the flags are both input and output.
 */
#include "registry/values/search_conditions.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "registry/archive/archive_load.h"
#include "support/test_environment.h"

#include <vector>

namespace qo {
namespace {

// A small archive in memory: code (10), name (30), province (2), amount (number, 10), date
// (date, 10), active flag (1), group path (20).
enum Campo {
  // Values start at 1 because they index DatiCampi and Lunghezze, where place 0 is not a field.
  // NumeroCampi must stay equal to the last field; a new field also needs a width here below, a
  // member in Riga and an entry in both lists of SetUp.
  Codice = 1,
  Nome,
  Provincia,
  Importo,
  Data,
  AttivoCampo,
  Gruppo,
  NumeroCampi = Gruppo
};
// With these widths the fields start at 1, 11, 41, 43, 53, 63 and 64, and a record is 83
// characters long.
const int Lunghezze[] = {0, 10, 30, 2, 10, 10, 1, 20};

struct Riga {
  const char* codice;
  const char* nome;
  const char* provincia;
  const char* importo;
  const char* data;
  const char* attivo;
  const char* gruppo;
};

// Elements 0..9 of the fixture archive.
const Riga Fixture[] = {
    {"A1", "Rossi Mario", "MI", "100", "05/03/2021", "S", "|7|2|"},
    {"A2", "Bianchi Luca", "RM", "99", "01/12/2020", "N", "|2|"},
    {"B1", "Rossi Mario", "TO", "1.500,50", "", "", ""},
    {"AB3", "rossi mario", "M", "-5", "31/01/2021", "s", "|3|"},
    {"XB", "Verdi S.p.A.", "MI", "", "xx/yy", "N", "|12|"},
    {"C-7", "12345", "", "0", "29/02/2024", "", ""},
    {"", "", "", "", "", "", ""},
    {"D9", "Neri & Figli", "NA", "20", "15/06/2019", "S", "|2|"},
    {"E10", "Città d'Arte", "FI", "7", "10/10/2010", "S", ""},
    {"F", "Rossi Mario", "mi", "100,00", "05/03/2021", "S", ""},
};
// The expected lists name elements by their row number from 0, so inserting or moving a row shifts
// them, and even an added one changes the lists that hold the whole archive.
constexpr int NumElementi = int(std::size(Fixture));

class CondizioniRicercaTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CreaContestoArchivio(a_);
    a_->Arita = NumeroCampi;
    int inizio = 1;
    const char* nomi[] = {"",        "Codice", "Ragione Sociale", "Provincia",
                          "Importo", "Data",   "Attivo",          "Gruppo"};
    for (int i = 1; i <= NumeroCampi; ++i) {
      a_->DatiCampi[std::size_t(i)].NomeCampo = QString::fromLatin1(nomi[i]);
      a_->DatiCampi[std::size_t(i)].InizioCampo = inizio;
      a_->DatiCampi[std::size_t(i)].LunghCampo = Lunghezze[i];
      inizio += Lunghezze[i];
    }
    // NUMOK decides how a field is compared: 1 as a number, 2 as a date, and as text where it is
    // left alone. Without it "100" would come before "99".
    a_->DatiCampi[Importo].NUMOK = 1;
    a_->DatiCampi[Data].NUMOK = 2;
    // These three tell FiltraAttivi, SelezionaGruppo and SelezionaRapida which field to look at.
    a_->DAT.iNcAttivo = AttivoCampo;
    a_->DAT.iNcCatRic = Gruppo;
    a_->DAT.iNcRicRapd = Provincia;
    ELEM* precedente = nullptr;
    for (int i = 0; i < NumElementi; ++i) {
      const Riga& r = Fixture[i];
      const char* valori[] = {"",        r.codice, r.nome,   r.provincia,
                              r.importo, r.data,   r.attivo, r.gruppo};
      QString testo;
      for (int c = 1; c <= NumeroCampi; ++c)
        testo += QString::fromUtf8(valori[c]).leftJustified(Lunghezze[c], u' ', true);
      auto* e = new ELEM;
      // Internal codes run from 1 to 10, while the tests count elements from 0.
      e->CodiceInt = i + 1;
      ImpostaTestoElemento(e, testo);
      // The chain is linked both ways, and the first element becomes the archive's head PE.
      e->Pprec = precedente;
      (precedente ? precedente->Psucc : a_->PE) = e;
      precedente = e;
    }
  }
  // The elements hang from a_, so they are released before the archive that leads to them.
  void TearDown() override {
    LiberaElementi(a_);
    delete a_;
    AmbienteTest::TearDown();
  }
  // Gives positions along the chain, in rising order, so the expected lists must be written in
  // that order too.
  std::vector<int> Trovati() const {
    std::vector<int> t;
    int i = 0;
    for (const ELEM* e = a_->PE; e; e = e->Psucc, ++i)
      if (e->ValidoGrd) t.push_back(i);
    return t;
  }
  // Flags exactly the given positions and clears the others, which makes them the table that a
  // later search narrows.
  void Solo(std::vector<int> elementi) {
    int i = 0;
    for (ELEM* e = a_->PE; e; e = e->Psucc, ++i)
      e->ValidoGrd = std::find(elementi.begin(), elementi.end(), i) != elementi.end();
  }
  RecArchivio* a_ = nullptr;
};

struct Caso {
  const char* nome;
  int indice;
  int campo;  // 0: all fields
  const char* valore;
  bool soloLettere;
  std::vector<int> attesi;
};

// Some results worth tracing: "ARIOMI" is found because Mario and the province MI touch once the
// blanks are dropped. Less than 7 keeps -5, 0 and the two empty amounts, but not the 7 of element
// 8. Less than 01/01/2011 keeps 10/10/2010 along with the two empty dates and "xx/yy". In the list
// "rm mi to" the lone M of element 3 is not accepted as a part of RM or MI.
TEST_F(CondizioniRicercaTest, EveryConditionKindOverTheWholeArchive) {
  const Caso casi[] = {
      {"starts with, upper-cased", 0, Nome, "rossi", false, {0, 2, 3, 9}},
      {"starts with, a star for any character", 0, Codice, "*B", false, {3, 4}},
      {"starts with, longer than the field compares the field", 0, Provincia, "MIXX", false, {}},
      {"contains", 1, Nome, "ario", false, {0, 2, 3, 9}},
      {"contains an empty value keeps every element",
       1,
       Nome,
       "",
       false,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"contains on all fields looks in the whole record", 1, 0, "mi", false, {0, 4, 9}},
      {"contains on all fields across a field boundary", 1, 0, "ARIOMI", true, {0, 9}},
      {"contains, letters and digits only", 1, Nome, "spa", true, {4}},
      {"equal to a padded text field", 2, Nome, "rossi mario", false, {0, 2, 3, 9}},
      {"equal, letters and digits only", 2, Codice, "c7", true, {5}},
      {"equal on all fields turns into contains", 2, 0, "neri", false, {7}},
      {"different from", 3, Provincia, "mi", false, {1, 2, 3, 5, 6, 7, 8}},
      {"greater than a number: 100 is, 20 is not", 4, Importo, "99", false, {0, 2, 9}},
      {"less than a number: an empty amount is 0", 5, Importo, "7", false, {3, 4, 5, 6}},
      {"greater or equal", 6, Importo, "100", false, {0, 2, 9}},
      {"less or equal", 7, Importo, "0", false, {3, 4, 5, 6}},
      {"greater than a date", 4, Data, "01/01/2021", false, {0, 3, 5, 9}},
      {"an empty or invalid date passes less than", 5, Data, "01/01/2011", false, {2, 4, 6, 8}},
      {"greater than a text compares character codes", 4, Codice, "B", false, {2, 4, 5, 7, 8, 9}},
      {"in the list", 9, Provincia, "rm mi to", false, {0, 1, 2, 4, 9}},
      {"empty", 14, Data, "", false, {2, 6}},
      {"only digits", 15, Nome, "", false, {5}},
      {"only letters (and blanks)", 16, Nome, "", false, {0, 1, 2, 3, 6, 9}},
      {"not empty", 17, Codice, "", false, {0, 1, 2, 3, 4, 5, 7, 8, 9}},
      {"without digits", 18, Codice, "", false, {4, 6, 9}},
      {"without letters", 19, Importo, "", false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"at least one digit", 20, Codice, "", false, {0, 1, 2, 3, 5, 7, 8}},
      {"alphanumeric", 21, Codice, "", false, {0, 1, 2, 3, 4, 6, 7, 8, 9}},
      {"not starting with", 10, Nome, "rossi", false, {1, 4, 5, 6, 7, 8}},
      {"not containing", 11, Nome, "ARIO", false, {1, 4, 5, 6, 7, 8}},
      {"not in the list", 13, Provincia, "rm mi to", false, {3, 5, 6, 7, 8}},
      {"placeholders are expanded",
       1,
       Nome,
       "[NOME AZIENDA]",
       false,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    CondizioneRicerca c;
    c.indice = caso.indice;
    c.valore = QString::fromUtf8(caso.valore);
    // Field 0 in a case becomes the tuttiCampi flag, while posizione still names a real field.
    c.posizione = caso.campo == 0 ? 1 : caso.campo;
    c.tuttiCampi = caso.campo == 0;
    c.soloLettere = caso.soloLettere;
    // The first flag searches the whole archive, so the results of the previous case do not limit
    // this one; the second applies the inversion of the "not" conditions, and the third would show
    // everything. The returned count must agree with the flags.
    const int trovati = RicercaCondizione(a_, c, true, true, false);
    EXPECT_EQ(Trovati(), caso.attesi);
    EXPECT_EQ(trovati, int(caso.attesi.size()));
  }
}

// The search over all fields, as a person types the value: each character of the record
// upper-cased on its own, so accented letters match in either case but not their plain
// letters; with "Ricerca solo lettere e numeri" only the ASCII letters and digits of the record
// and of the value are compared (accented letters are left out, the blanks between fields too).
TEST_F(CondizioniRicercaTest, AllFieldsSearchesOfAccentsCaseDigitsAndLettersAndDigits) {
  // With letters and digits only, both sides are reduced before comparing: "1 2-3.4/5" becomes
  // 12345, which is the name of element 5, and "Città d'Arte" becomes CITTDARTE. The value "città"
  // shrinks to CITT and still finds element 8, whereas the plain search for "citta" finds nothing.
  const Caso casi[] = {
      {"accented, lower case", 1, 0, "città", false, {8}},
      {"accented, upper case", 1, 0, "CITTÀ D'", false, {8}},
      {"the plain letter is not the accented one", 1, 0, "citta", false, {}},
      {"mixed case", 1, 0, "RoSsI mArIo", false, {0, 2, 3, 9}},
      {"digits only", 1, 0, "2345", false, {5}},
      {"digits with a blank between are not the digits", 1, 0, "123 45", false, {}},
      {"letters and digits: blanks and signs left out of the value", 1, 0, "1 2-3.4/5", true, {5}},
      {"letters and digits: an accented letter is left out of the record",
       1,
       0,
       "cittdarte",
       true,
       {8}},
      {"letters and digits: an accented letter of the value is left out too",
       1,
       0,
       "città",
       true,
       {8}},
      {"letters and digits: signs of the record left out", 1, 0, "verdi spa", true, {4}},
      {"plain: the signs of the record count", 1, 0, "verdi spa", false, {}},
      {"letters and digits: upper and lower case", 1, 0, "NeRiFiGlI", true, {7}},
      {"not containing, on all fields", 11, 0, "rossi", false, {1, 4, 5, 6, 7, 8}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    CondizioneRicerca c;
    c.indice = caso.indice;
    c.valore = QString::fromUtf8(caso.valore);
    c.posizione = 1;
    c.tuttiCampi = true;
    c.soloLettere = caso.soloLettere;
    const int trovati = RicercaCondizione(a_, c, true, true, false);
    EXPECT_EQ(Trovati(), caso.attesi);
    EXPECT_EQ(trovati, int(caso.attesi.size()));
  }
}

TEST_F(CondizioniRicercaTest, ATableSearchNarrowsTheTableAndInvertsWithinIt) {
  CondizioneRicerca c;
  c.posizione = Nome;
  c.indice = 11;  // NON contengono
  c.valore = QStringLiteral("rossi");
  // Of this table, 0 and 2 contain "rossi", so the inverted search leaves 1 and 7. Elements 3 and
  // 9 contain it as well but are outside the table and must not come in.
  Solo({0, 1, 2, 7});
  RicercaCondizione(a_, c, false, true, false);
  EXPECT_EQ(Trovati(), (std::vector<int>{1, 7}));
  // Without apply the inversion is not applied: the containing ones remain.
  Solo({0, 1, 2, 7});
  RicercaCondizione(a_, c, false, false, false);
  EXPECT_EQ(Trovati(), (std::vector<int>{0, 2}));
  // Show all makes everything a result and chooses nothing.
  a_->PE->ValidoSel = true;
  EXPECT_EQ(RicercaCondizione(a_, c, true, false, true), NumElementi);
  EXPECT_FALSE(a_->PE->ValidoSel);
}

TEST_F(CondizioniRicercaTest, DuplicatesShowTheLaterCopiesOrTheWholeGroup) {
  CondizioneRicerca c;
  c.posizione = Nome;
  c.indice = 8;
  RicercaCondizione(a_, c, true, true, false);
  // Element 0 is the first with this name and is left out; conOriginale below brings it back into
  // the group.
  EXPECT_EQ(Trovati(), (std::vector<int>{2, 3, 9}));  // upper-cased: "rossi mario" is a copy
  c.conOriginale = true;
  RicercaCondizione(a_, c, true, true, false);
  EXPECT_EQ(Trovati(), (std::vector<int>{0, 2, 3, 9}));
  c.indice = 12;  // NON duplicati, with the originals ticked as the window does
  RicercaCondizione(a_, c, true, true, false);
  EXPECT_EQ(Trovati(), (std::vector<int>{1, 4, 5, 6, 7, 8}));
  // Only the table: the elements outside it are neither searched nor shown.
  c.indice = 8;
  c.conOriginale = false;
  // Within this table element 3 is the first of its name, so only 9 counts as a later copy,
  // although 3 is itself a copy over the whole archive.
  Solo({3, 4, 9});
  RicercaCondizione(a_, c, false, true, false);
  EXPECT_EQ(Trovati(), (std::vector<int>{9}));
}

// "NON duplicati" applied shows only the elements without an equal: the first copy goes too,
// whether or not the originals were asked for, over the archive and within the table (as rows
// 2 and 3 of the window run it).
TEST_F(CondizioniRicercaTest, NotDuplicatesLeavesOutTheFirstCopyToo) {
  CondizioneRicerca c;
  c.posizione = Nome;
  c.indice = 12;
  c.conOriginale = false;
  RicercaCondizione(a_, c, true, true, false);
  EXPECT_EQ(Trovati(), (std::vector<int>{1, 4, 5, 6, 7, 8}));
  // Elements 0 and 2 have the same name and both go, which leaves the three names found once in
  // this table.
  Solo({0, 1, 2, 4, 8});
  RicercaCondizione(a_, c, false, true, false);
  EXPECT_EQ(Trovati(), (std::vector<int>{1, 4, 8}));
  // Without apply there is no inversion: the copies, as "duplicati" shows them.
  RicercaCondizione(a_, c, true, false, false);
  EXPECT_EQ(Trovati(), (std::vector<int>{2, 3, 9}));
}

TEST_F(CondizioniRicercaTest, DuplicatesOfTheValuesABAA) {
  const char* valori[] = {"A", "B", "A", "A"};
  int i = 0;
  // The first four codes become A, B, A, A and the others z4 to z9, which differ from one another,
  // so the only group of equals is 0, 2 and 3.
  for (ELEM* e = a_->PE; e; e = e->Psucc, ++i) {
    REC_254 t;
    TestoChiaveElemento(e, t);
    // The field is changed in a copy of the record's text, which must then be stored back into the
    // element to take effect.
    ScriviCampo(a_, t, i < 4 ? QString::fromLatin1(valori[i]) : QStringLiteral("z%1").arg(i),
                Codice);
    ImpostaTestoElemento(e, t.s);
  }
  CondizioneRicerca c;
  c.posizione = Codice;
  c.indice = 8;
  RicercaCondizione(a_, c, true, true, false);
  EXPECT_EQ(Trovati(), (std::vector<int>{2, 3}));
  c.conOriginale = true;
  RicercaCondizione(a_, c, true, true, false);
  EXPECT_EQ(Trovati(), (std::vector<int>{0, 2, 3}));
  c.indice = 12;
  RicercaCondizione(a_, c, true, true, false);
  EXPECT_EQ(Trovati(), (std::vector<int>{1, 4, 5, 6, 7, 8, 9}));
}

// A value that cannot be read gives -1 and a message quoting it in upper case. The flags set by
// Solo must survive, even though the search was asked for over the whole archive.
TEST_F(CondizioniRicercaTest, AnUnreadableNumberOrDateIsReportedAndChangesNothing) {
  struct Prova {
    int campo;
    const char* valore;
    const char* messaggio;
  };
  for (const Prova& p :
       {Prova{Importo, "dieci", "\"DIECI\" non è un numero valido per il campo Importo"},
        Prova{Data, "45/45/2021", "\"45/45/2021\" non è una data valida per il campo Data"}}) {
    SCOPED_TRACE(p.valore);
    Solo({1, 2});
    CondizioneRicerca c;
    c.posizione = p.campo;
    c.indice = 4;
    c.valore = QString::fromUtf8(p.valore);
    QString errore;
    EXPECT_EQ(RicercaCondizione(a_, c, true, true, false, &errore), -1);
    EXPECT_EQ(errore, QString::fromUtf8(p.messaggio));
    EXPECT_EQ(Trovati(), (std::vector<int>{1, 2}));
  }
  // An empty value is no error: key 0.
  CondizioneRicerca c;
  c.posizione = Importo;
  c.indice = 4;
  // Six amounts are above 0: 100, 99, 1.500,50, 20, 7 and 100,00. The -5, the 0 and the two empty
  // ones, which count as 0, are not.
  EXPECT_EQ(RicercaCondizione(a_, c, true, true, false), 6);
}

TEST_F(CondizioniRicercaTest, TheConditionListAndItsKinds) {
  EXPECT_EQ(VociCondizioniRicerca().size(), NumCondizioniRicerca);
  // A star turns "starts with" into a kind of its own, 100, even after a leading blank. The "not"
  // conditions share the kind of their direct form, 10 with 0, 12 with 8 and 13 with 9, and are
  // told apart by CondizioneInvertita.
  EXPECT_EQ(TipoConfronto(0, QStringLiteral(" *b")), 100);
  EXPECT_EQ(TipoConfronto(10, QStringLiteral("b")), 0);
  EXPECT_EQ(TipoConfronto(12, QString()), 8);
  EXPECT_EQ(TipoConfronto(13, QString()), 9);
  EXPECT_TRUE(CondizioneInvertita(11));
  EXPECT_FALSE(CondizioneInvertita(14));
  EXPECT_FALSE(CondizioneConValore(8));
  EXPECT_TRUE(CondizioneConValore(9));
  const RicercaPreparata r = PreparaRicerca(a_, 2, QStringLiteral(" ab "), Nome, false, false);
  // For equality the value is trimmed, upper-cased and padded to the 30 characters of the field,
  // as the stored text is. A list gets a blank at both ends instead, so that its words can be
  // matched whole.
  EXPECT_EQ(r.testo, QStringLiteral("AB").leftJustified(30, u' '));
  const RicercaPreparata lista =
      PreparaRicerca(a_, 9, QStringLiteral("rm mi"), Provincia, false, true);
  EXPECT_EQ(lista.testo, QStringLiteral(" RM MI "));
}

TEST_F(CondizioniRicercaTest, OtherSetsActiveStockQuickAndGroups) {
  // FiltraAttivi only narrows what is flagged, so the flags are all set again before each call.
  // Mode 0 drops the two elements marked N and keeps those with an empty flag; mode 1 keeps just
  // the N ones.
  for (ELEM* e = a_->PE; e; e = e->Psucc) e->ValidoGrd = true;
  FiltraAttivi(a_, 0);
  EXPECT_EQ(Trovati(), (std::vector<int>{0, 2, 3, 5, 6, 7, 8, 9}));
  for (ELEM* e = a_->PE; e; e = e->Psucc) e->ValidoGrd = true;
  FiltraAttivi(a_, 1);
  EXPECT_EQ(Trovati(), (std::vector<int>{1, 4}));
  // The group number is matched between its bars: 2 is found in "|7|2|" and "|2|" but not in the
  // "|12|" of element 4. The selection starts afresh, since only 1 and 4 were flagged before it.
  EXPECT_EQ(SelezionaGruppo(a_, 2), 3);
  EXPECT_EQ(Trovati(), (std::vector<int>{0, 1, 7}));
  // The quick selection reads the province field: R and T are two alternative beginnings, which
  // pick RM and TO. With an empty value, true keeps the 8 elements that have a province, and false
  // keeps all ten.
  EXPECT_EQ(SelezionaRapida(a_, true, QStringLiteral("R T")), 2);
  EXPECT_EQ(Trovati(), (std::vector<int>{1, 2}));
  EXPECT_EQ(SelezionaRapida(a_, true, QString()), 8);
  EXPECT_EQ(SelezionaRapida(a_, false, QString()), NumElementi);
}

}  // namespace
}  // namespace qo
