// The search over all fields keeping only letters and digits on a registry of 1,500 records,
// whose texts are looked at first for the value's letters and digits: the records that hold
// the value are found wherever they lie (the first record, the last of a group of texts read
// together and the first of the next, the last record, a record whose text was changed after
// the load and so lies elsewhere in memory), the records that hold the value's letters but
// not the value are not, and a value that most records hold is found in every one of them.
// The expected records are worked out by hand from their texts: both the record and the value
// keep their ASCII letters and digits alone, upper-cased, and the record must contain the value.

#include "../archive_fixture.h"
#include "registry/archive/element_text_filter.h"
#include "registry/values/search_conditions.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace qo {
namespace {

class RicercaLettereCifrePrimaOcchiata : public test::ArchivioTest {};

TEST_F(RicercaLettereCifrePrimaOcchiata, FindsTheRecordsWorkedOutByHandWhereverTheyLie) {
  struct Ripristina {
    ~Ripristina() { UsaFiltroLettereCifre(true); }
  } ripristina;
  constexpr int Quanti = 1500;
  // The records that are not fillers, by their place in the list (from 0). Fillers are
  // "R<place>" and "Rossi Via Roma": none holds an H, a T, a B, a Q, a U.
  const std::map<int, QString> nomi = {
      {0, QStringLiteral("Bianchi Mario")},    // BIANCHIMARIO
      {511, QStringLiteral("B-I-A-N-C-H-I")},  // BIANCHI, the last of the first group
      {512, QStringLiteral("bian chi")},       // BIANCHI, the first of the second
      {700, QStringLiteral("Bianco Chiara")},  // BIANCOCHIARA: the letters, not the value
      {900, QStringLiteral("Bianc hì")},       // BIANCH: "ì" is left out
      {1000, QStringLiteral("IT04128730965")}, {1200, QStringLiteral("qwerty uiop")},  // QWERTYUIOP
      {1201, QStringLiteral("qwertyui")},  // the first eight letters of the value alone
      {1499, QStringLiteral("ÁBianchi")},  // "Á" is left out (and its byte is escaped)
  };
  std::vector<test::RecordProva> record;
  for (int i = 0; i < Quanti; ++i) {
    const bool speciale = nomi.count(i) != 0;
    record.push_back(
        {i + 1, 'R',
         (speciale ? QStringLiteral("X%1") : QStringLiteral("R%1")).arg(i, 4, 10, QLatin1Char('0')),
         speciale ? nomi.at(i) : QStringLiteral("Rossi Via Roma")});
  }
  CreaArchivioProva(QStringLiteral("PROVA"), record);
  test::ContestoProva a;
  ASSERT_TRUE(CaricaArchivio(a.p, QStringLiteral("PROVA"), false, false));
  std::vector<ELEM*> elementi;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) elementi.push_back(e);
  ASSERT_EQ(int(elementi.size()), Quanti);
  // A text changed after the load: its own copy, elsewhere in memory.
  ImpostaTestoElemento(elementi[300],
                       test::TestoProva(QStringLiteral("X0300"), QStringLiteral("Bianchi Luca")));

  std::vector<int> fillers;
  for (int i = 0; i < Quanti; ++i)
    if (nomi.count(i) == 0 && i != 300) fillers.push_back(i);
  std::vector<int> tutti(Quanti);
  for (int i = 0; i < Quanti; ++i) tutti[std::size_t(i)] = i;
  struct Caso {
    QString valore;
    std::vector<int> attesi;
  };
  const std::vector<Caso> casi = {
      {QStringLiteral("bianchi"), {0, 300, 511, 512, 1499}},
      {QStringLiteral("h"), {0, 300, 511, 512, 700, 900, 1499}},
      {QStringLiteral("IT 04128-73"), {1000}},   // IT0412873
      {QStringLiteral("qwerty-uiop"), {1200}},   // ten letters: eight looked at first
      {QStringLiteral("x0300 BIANCHI"), {300}},  // across the code and the name
      {QStringLiteral("Á"), tutti},              // nothing left: every record
      {QStringLiteral("via roma"), fillers},     // in nearly every record
      {QStringLiteral("r1499 rossi"), {}},       // R1499 is a special record's place
      {QStringLiteral("r1498 rossi via"), {1498}},
  };
  for (const bool vettori : {true, false}) {
    UsaFiltroLettereCifre(vettori);
    for (const Caso& caso : casi) {
      SCOPED_TRACE("\"" + caso.valore.toStdString() + "\"" + (vettori ? " vettori" : ""));
      CondizioneRicerca c;
      c.indice = 1;  // "che contengono"
      c.valore = caso.valore;
      c.posizione = 1;
      c.tuttiCampi = true;
      c.soloLettere = true;
      const int trovati = RicercaCondizione(a.p, c, true, true, false);
      std::vector<int> avuti;
      for (int i = 0; i < Quanti; ++i)
        if (elementi[std::size_t(i)]->ValidoGrd) avuti.push_back(i);
      EXPECT_EQ(avuti, caso.attesi);
      EXPECT_EQ(trovati, int(caso.attesi.size()));
    }
  }
}

}  // namespace
}  // namespace qo
