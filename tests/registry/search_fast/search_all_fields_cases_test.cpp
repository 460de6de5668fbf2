// The search over all fields of a loaded registry, as a person types the value: accented
// letters, mixed case, digits and punctuation, the value across two fields and after a long run
// of blanks, with and without "only letters and digits", each way the search can read the
// texts. The expected records are worked out by hand from the records' texts: the record is
// upper-cased character by character and the value as typed, trimmed; with only letters and
// digits both keep their ASCII letters and digits alone.

#include "../archive_fixture.h"
#include "registry/archive/element_text_filter.h"
#include "registry/values/search_conditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qo {
namespace {

class RicercaTuttiICampiCasi : public test::ArchivioTest {};

TEST_F(RicercaTuttiICampiCasi, TypedValuesFindTheRecordsWorkedOutByHand) {
  struct Ripristina {
    ~Ripristina() { UsaFiltroLettereCifre(true); }
  } ripristina;
  // Code field (10 characters) and name field (30); the record text is both, padded.
  const std::vector<test::RecordProva> record = {
      {1, 'R', QStringLiteral("C001"), QStringLiteral("Città di Castello")},
      {2, 'R', QStringLiteral("C002"), QStringLiteral("CITTA' NUOVA")},
      {3, 'R', QStringLiteral("C003"), QStringLiteral("Perché no s.r.l.")},
      {4, 'R', QStringLiteral("C004"), QStringLiteral("IT04128730965")},
      {5, 'R', QStringLiteral("C005"), QStringLiteral("it 04128-73 BIS")},
      {6, 'R', QStringLiteral("C006"), QStringLiteral("ÿ Ÿ straße")},
      {7, 'R', QStringLiteral("C007"), QStringLiteral("Mc Donald's 12/B")},
      {8, 'R', QStringLiteral("C008"), QStringLiteral("MCDONALDS12B")},
      {9, 'R', QStringLiteral("C009"), QStringLiteral("€ 1.234,50")},
      {10, 'R', QStringLiteral("C010"), QStringLiteral("Œuvre œuvre")},
      {11, 'R', QStringLiteral("AB12"), QStringLiteral("CD 5")},
      {12, 'R', QStringLiteral("K1"), QString(28, QLatin1Char(' ')) + QStringLiteral("ZZ")},
      {13, 'A', QStringLiteral("C013"), QStringLiteral("Città cancellata")},
  };
  struct Caso {
    QString valore;  // as typed
    bool soloLettere;
    std::vector<const char*> codici;  // the code fields of the records found
  };
  const std::vector<Caso> casi = {
      {"città", false, {"C001"}},
      {"città", true, {"C001", "C002"}},  // "CITT"
      {"CITTA", false, {"C002"}},
      {"perche", false, {}},
      {"perché", false, {"C003"}},
      {"PERCHÉ NO", false, {"C003"}},
      {"s.r.l.", false, {"C003"}},
      {"srl", true, {"C003"}},
      {"0412873", false, {"C004"}},
      {"IT 04128-73", true, {"C004", "C005"}},  // "IT0412873"
      {"it 04128", false, {"C005"}},
      {"04128-73 b", false, {"C005"}},
      {"ÿ", false, {"C006"}},       // "Ÿ", as the record's ÿ and Ÿ upper-cased
      {"straE", true, {"C006"}},    // ß is no ASCII letter: left out of the record
      {"straße", false, {"C006"}},  // "STRAßE", as the record upper-cased character by character
      {"STRASSE", false, {}},
      {"mc donald's 12/b", false, {"C007"}},
      {"mcdonalds12b", true, {"C007", "C008"}},
      {"McDonalds", false, {"C008"}},
      {"€ 1.234,50", false, {"C009"}},
      {"1.234,5", true, {"C009"}},  // "12345"
      {"œuvre", false, {"C010"}},
      {"ŒUVRE ŒUVRE", false, {"C010"}},
      {"uvreuvre", true, {"C010"}},
      {"c00", false, {"C001", "C002", "C003", "C004", "C005", "C006", "C007", "C008", "C009"}},
      // Across the code field and the name: six blanks between them, or none keeping letters.
      {"12cd", true, {"AB12"}},
      {"12 cd", false, {}},
      {"12" + QString(5, u' ') + "cd", false, {}},
      {"12" + QString(6, u' ') + "cd", false, {"AB12"}},
      {"  cd   ", false, {"C008", "AB12"}},  // trimmed: "CD"
      {"k1zz", true, {"K1"}},
      {"1" + QString(36, u' ') + "z", false, {"K1"}},
      {"1" + QString(35, u' ') + "z", false, {}},
      {"zz", false, {"K1"}},
      {"cancellata", false, {}},
      {"qq", false, {}},
      {"qq", true, {}},
      // Keeping letters and digits: the value at a record's start and at its end, one class
      // alone, the classes met through accented letters, an escaped euro sign or "Œ" and the
      // blanks of the code field; letters the record cannot hold ("è", "Ł", "ß") left out of the
      // value as they are of the record, and "ß" found as itself when every character counts.
      {"c001 città", true, {"C001"}},  // "C001CITT"
      {"castello", true, {"C001"}},
      {"12/b", true, {"C007", "C008"}},
      {"5", true, {"C004", "C005", "C009", "AB12"}},
      {"perchè no", true, {"C003"}},  // "PERCHNO"
      {"c009 1234", true, {"C009"}},
      {"c010 œuvre", true, {"C010"}},  // "C010UVRE"
      {"Łuvre", true, {"C010"}},       // "UVRE"
      {"Łuvre", false, {}},            // no record can hold "Ł"
      {"straße", true, {"C006"}},      // "STRAE"
      {"STRASSE", true, {}},
      {"ß", false, {"C006"}},
  };
  CreaArchivioProva(QStringLiteral("PROVA"), record);
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, QStringLiteral("PROVA"), false, false));
  for (const bool vettori : {true, false}) {
    UsaFiltroLettereCifre(vettori);
    for (const Caso& caso : casi) {
      SCOPED_TRACE("\"" + caso.valore.toStdString() + "\"" + (caso.soloLettere ? " lettere" : "") +
                   (vettori ? " vettori" : ""));
      for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoGrd = true;
      CondizioneRicerca c;
      c.indice = 1;  // "che contengono"
      c.valore = caso.valore;
      c.posizione = 1;
      c.tuttiCampi = true;
      c.soloLettere = caso.soloLettere;
      const int trovati = RicercaCondizione(a.p, c, true, true, false);
      QStringList attesi;
      for (const char* codice : caso.codici) attesi << QString::fromUtf8(codice);
      QStringList avuti;  // the code fields, the first ten characters of the record text
      for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc)
        if (e->ValidoGrd) avuti << TestoElemento(e).left(10).trimmed();
      EXPECT_EQ(avuti.join(u','), attesi.join(u','));
      EXPECT_EQ(trovati, int(attesi.size()));
    }
  }
}

}  // namespace
}  // namespace qo
