/*
 * Builds small archives in memory and checks the queries on their fields, the searches through
 * their elements, the duplicate check on two control fields and the updates of a single field.
 * ArchivioDiProva lays out the fields and links the elements; the searches then leave their result
 * in the archive's PElemtr. Some queries depend on the global registry pointers, which tests set
 * to a local archive and put back to null before it goes away. The last fixture also creates the
 * archive on disk, so that an update can be read back from both places.
 */
#include "registry/values/field_queries.h"

#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "registry/archive/archive_record_file.h"
#include "support/test_environment.h"

#include <deque>

#include <gtest/gtest.h>

namespace qo {
namespace {

// The number identifies the field in the catalogue and is independent of its position, which comes
// from the order in the list. Both numok and formato stay 0 for a plain text field; a numeric one
// sets numok to 1.
struct DefCampo {
  int numero;
  const char* nome;
  int lunghezza;
  int numok = 0;
  int formato = 0;
};

// An archive filled by hand: fields laid out one after the other (position i holds the
// i-th definition) and elements linked in the order they are added.
class ArchivioDiProva {
 public:
  ArchivioDiProva(Tarchivio tipo, std::initializer_list<DefCampo> campi) {
    a.TipoArc7 = tipo;
    a.TP_ARC = 101;
    a.NOME_ARCH7 = QStringLiteral("PROVA");
    // Field starts count from 1, not 0. With the lengths 20, 10, 11, 16 and 5 of Clienti() the
    // starts are 1, 21, 31, 42 and 58.
    int inizio = 1;
    for (const DefCampo& c : campi) {
      const int pos = ++a.Arita;
      INF_CAMPI& d = a.DatiCampi[pos];
      d.NomeCampo = QString::fromUtf8(c.nome);
      d.InizioCampo = inizio;
      d.LunghCampo = c.lunghezza;
      d.NUMOK = c.numok;
      d.ARRNM = c.formato;
      // Lookups by field number go through this table. Numbers that are not in the list keep no
      // position, which is how the tests obtain an absent field.
      a.DAT.CorrCampiDef3[c.numero] = pos;
      inizio += c.lunghezza;
    }
  }
  // Values go by position, not by field number, and there must not be more of them than defined
  // fields. Each is padded or cut to its field length, so the joined text matches the starts
  // computed in the constructor. Trailing values may be left out.
  ELEM* Aggiungi(int codice, std::initializer_list<const char*> valori) {
    QString testo;
    int pos = 1;
    for (const char* v : valori)
      testo +=
          QString::fromUtf8(v).leftJustified(a.DatiCampi[pos++].LunghCampo, QLatin1Char(' '), true);
    ELEM& e = elementi.emplace_back();
    e.CodiceInt = codice;
    ImpostaTestoElemento(&e, testo);
    // Record numbers count from 0 in the order of adding; the fixture that writes to disk replaces
    // them with the real ones.
    e.NUM_REC = static_cast<int>(elementi.size()) - 1;
    if (ultimo == nullptr)
      a.PE = &e;
    else {
      ultimo->Psucc = &e;
      e.Pprec = ultimo;
    }
    ultimo = &e;
    return &e;
  }
  RecArchivio a;
  // A deque keeps the addresses of its elements when more are added at the end. The Psucc and
  // Pprec links and the pointers handed out by Aggiungi rely on that; a vector could move the
  // elements and leave them dangling.
  std::deque<ELEM> elementi;
  ELEM* ultimo = nullptr;
};

ArchivioDiProva Clienti() {
  return ArchivioDiProva(AClienti7, {{1, "Ragione Sociale", 20},
                                     {2, "Nome", 10},
                                     {3, "Partita IVA", 11},
                                     {4, "Codice Fiscale", 16},
                                     {5, "Numero", 5}});
}

TEST(CampiArchivio, PresenceAndFormatCodes) {
  ArchivioDiProva p(AClienti7, {{1, "Nome", 10}, {7, "Importo", 8, 1, 17}, {9, "Data", 8, 2}});
  // Position 2 holds field 7, so the blank formula set here is the one that the checks on number 7
  // see.
  p.a.DatiCampi[2].LFORM = QStringLiteral("  ");
  EXPECT_TRUE(CampoAttivoValido(&p.a, 7));
  EXPECT_FALSE(CampoAttivoValido(&p.a, 8));
  EXPECT_FALSE(CampoAttivoValido(nullptr, 1));
  EXPECT_FALSE(EsisteCampo(&p.a, 0));
  EXPECT_FALSE(CampoConFormula(&p.a, 7));  // a blank formula is none
  p.a.DatiCampi[2].LFORM = QStringLiteral("[1]*2");
  EXPECT_TRUE(CampoConFormula(&p.a, 7));
  // This call takes a position, whereas CodFormatoCampoNum below takes the field number: position
  // 2 and number 7 both lead to format 17. The 5 is the fallback returned when there is no numeric
  // field to read a format from.
  EXPECT_EQ(CodFormatoCampo(&p.a, 2, 5), 17);
  EXPECT_EQ(CodFormatoCampo(&p.a, 1, 5), 5);  // a text field
  EXPECT_EQ(CodFormatoCampo(&p.a, 4, 5), 5);  // outside the fields
  EXPECT_EQ(CodFormatoCampoNum(7, 5, &p.a), 17);
  // The arguments are day, month, year and then the position. Position 3 has format 2, which
  // prints the year with two digits.
  EXPECT_EQ(FormattaDataCampo(&p.a, 3, 4, 2026, 3), QStringLiteral("03/04/26"));
  EXPECT_FALSE(HaElementoCorrente(&p.a));
}

TEST(CampiArchivio, SpecialFieldsFollowTheOpenRegistries) {
  ArchivioDiProva cli(AClienti7, {{1, "Nome", 10}, {19, "Codice Scadenze", 5}, {37, "Pag", 5}});
  ArchivioDiProva forn(AFornitori7, {{1, "Nome", 10}, {19, "Codice Scadenze", 5}, {29, "Pag", 5}});
  // The copy is made while the archive has no elements. After an Aggiungi, its ultimo would still
  // point into the deque of the first object.
  ArchivioDiProva altro = cli;  // same layout, another object
  ArchivioClienti = &cli.a;
  ArchivioFornitori = &forn.a;
  TabellaPagamentiUnicaOk = true;
  EXPECT_TRUE(CampoCodiceScadenze(&cli.a, 2));
  // The archive is recognised by its address in the global pointer, so an identical layout is not
  // enough.
  EXPECT_FALSE(CampoCodiceScadenze(&altro.a, 2));
  EXPECT_TRUE(CampoPagamentoAttivo(&cli.a, 3));
  EXPECT_TRUE(CampoPagamentoAttivo(&forn.a, 3));
  // This query takes a field number and accepts 53 for the suppliers although the test archive
  // defines no such field. Number 37 counts for the customers only.
  EXPECT_TRUE(CampoPagamento(&forn.a, 53));
  EXPECT_FALSE(CampoPagamento(&forn.a, 37));
  EXPECT_FALSE(CampoPagamento(&altro.a, 37));
  TabellaPagamentiUnicaOk = false;
  EXPECT_FALSE(CampoPagamento(&cli.a, 37));
  // The globals point at locals of this test, so they must be cleared before those are destroyed.
  ArchivioClienti = nullptr;
  ArchivioFornitori = nullptr;
}

TEST(CampiArchivio, WeightBarcodeDivisor) {
  ArchivioDiProva art(AArticoli78, {{1, "Codice", 10}});
  ArchivioArticoli = &art.a;
  // From 2 to 4 the divisor is ten to the power of the setting less one, for example 3 gives 100.
  // Values outside that range give 1, as does having no articles archive.
  const std::vector<std::pair<int, double>> casi = {{0, 1},   {1, 1},    {2, 10},
                                                    {3, 100}, {4, 1000}, {5, 1}};
  for (auto [decimali, divisore] : casi) {
    SCOPED_TRACE(decimali);
    art.a.DAT.DecimCodBarre_Peso = decimali;
    EXPECT_EQ(DivisoreCodBarrePeso(), divisore);
  }
  ArchivioArticoli = nullptr;
  EXPECT_EQ(DivisoreCodBarrePeso(), 1.0);
}

TEST(RicercheArchivio, FindByFieldNumberTwoFieldsAndName) {
  ArchivioDiProva p = Clienti();
  p.Aggiungi(1, {"Bianchi", "Anna", "", "", "12"});
  ELEM* rossi = p.Aggiungi(2, {"ROSSI", "MARIO", "", "", "0007"});

  // Blanks around the searched text and upper or lower case make no difference.
  CercaElementoPerCampo(&p.a, QStringLiteral("  rossi "), 1);
  EXPECT_EQ(p.a.PElemtr, rossi);
  CercaElementoPerCampo(&p.a, QStringLiteral("rossi"), 40);  // not a field: cleared
  EXPECT_EQ(p.a.PElemtr, nullptr);

  // The comparison is by numeric value, so 7 finds the stored text "0007".
  EXPECT_TRUE(CercaElementoPerNumero(&p.a, 7, 5));
  EXPECT_EQ(p.a.PElemtr, rossi);
  EXPECT_FALSE(CercaElementoPerNumero(&p.a, 0, 5));
  EXPECT_EQ(p.a.PElemtr, nullptr);

  // The first field keeps its padding: "ROSSI" + 15 blanks + " " + "MARIO".
  CercaElementoPerDueCampi(&p.a, QStringLiteral("rossi mario"), 1, 2);
  EXPECT_EQ(p.a.PElemtr, nullptr);
  CercaElementoPerDueCampi(
      &p.a, QStringLiteral("ROSSI") + QString(16, QLatin1Char(' ')) + QStringLiteral("mario"), 1,
      2);
  EXPECT_EQ(p.a.PElemtr, rossi);

  CercaElementoPerNome(&p.a, QStringLiteral("ros mar"));
  EXPECT_EQ(p.a.PElemtr, nullptr);
  // The name search looks for a piece of text across the first two fields, without blanks:
  // "ssimar" lies inside "rossimario", while "ros mar" becomes "rosmar", which does not.
  CercaElementoPerNome(&p.a, QStringLiteral("ssimar"));
  EXPECT_EQ(p.a.PElemtr, rossi);
  CercaElementoPerNome(&p.a, QStringLiteral(" - "));  // nothing left after reduction
  EXPECT_EQ(p.a.PElemtr, nullptr);
  SelezionaElementoCorrente(&p.a);  // no current element: nothing happens
}

TEST(DuplicatiControllo, ValuesAreComparedAcrossBothControlFields) {
  ArchivioDiProva p = Clienti();
  p.a.DAT.CAMPO_EL_CONTR1 = 3;
  p.a.DAT.CAMPO_EL_CONTR2 = 4;
  p.Aggiungi(1, {"Bianchi", "", "", "", ""});  // blank control fields never match
  p.Aggiungi(2, {"Rossi", "", "01234567890", "RSSMRA80A01H501U", ""});

  // A new customer whose tax code is Rossi's VAT number.
  EXPECT_TRUE(EsisteDuplicatoControllo(&p.a, QStringLiteral("99999999999"),
                                       QStringLiteral(" 01234567890 ")));
  // The flag raised is that of the stored field where the match was found: the second value given
  // matched the first control field, so only flag 1 is set.
  EXPECT_TRUE(DuplicatoControllo1Ok);
  EXPECT_FALSE(DuplicatoControllo2Ok);
  EXPECT_EQ(MsgDuplicatoControllo(QStringLiteral("A"), QStringLiteral("B")),
            QStringLiteral("1> A"));

  EXPECT_TRUE(EsisteDuplicatoControllo(&p.a, QStringLiteral("01234567890"),
                                       QStringLiteral("rssmra80a01h501u")));
  // With both flags set the two parts are joined with nothing between them, and each text is
  // trimmed first.
  EXPECT_EQ(MsgDuplicatoControllo(QStringLiteral("A"), QStringLiteral("B ")),
            QStringLiteral("1> A2> B"));

  EXPECT_FALSE(EsisteDuplicatoControllo(&p.a, QStringLiteral(" "), QString()));
  EXPECT_FALSE(EsisteDuplicatoControllo(&p.a, QStringLiteral("X"), QStringLiteral("Y")));
  // The failed check just above has cleared the flags of the earlier matches; otherwise the
  // message would still report them.
  EXPECT_TRUE(MsgDuplicatoControllo(QStringLiteral("X"), QStringLiteral("Y")).isEmpty());

  p.a.DAT.CAMPO_EL_CONTR2 = 0;  // without a second field the second value is ignored
  EXPECT_FALSE(EsisteDuplicatoControllo(&p.a, QString(), QStringLiteral("01234567890")));
  // Number 9 is not defined in this archive, so there is no first control field to compare with
  // and a value that is stored still gives no duplicate.
  p.a.DAT.CAMPO_EL_CONTR1 = 9;
  EXPECT_FALSE(EsisteDuplicatoControllo(&p.a, QStringLiteral("01234567890"), QString()));
}

class AggiornaCampoTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ModoRete = false;
    DirArchivi = DirDati;
    // The list type is spelled out because make_unique cannot deduce an initializer list from bare
    // braces.
    p_ = std::make_unique<ArchivioDiProva>(
        AClienti7, std::initializer_list<DefCampo>{{1, "Nome", 10}, {2, "Saldo", 10, 1, 17}});
    // The archive file must exist before the loop below can save records in it.
    CREA_ARC_REC2(&p_->a, p_->a.NOME_ARCH7, p_->a.TP_ARC, true);
    // The second balance is deliberately not a number, for the test of adding to unreadable text.
    for (auto [nome, saldo] : {std::pair{"Rossi", "10"}, std::pair{"Verdi", "abc"}}) {
      ELEM* e = p_->Aggiungi(0, {nome, saldo});
      std::int32_t codice = 0;
      // The record number given by the save replaces the one from Aggiungi, so that later updates
      // reach the right place in the file.
      e->NUM_REC = SalvaNuovaAnagrafica(&p_->a, TestoElemento(e), codice);
    }
  }
  // Opens and closes the archive at each call, so the text comes from the file and not from the
  // element in memory. EXPECT is used because ASSERT cannot return from a function that has a
  // result.
  QString SuDisco(int numero) {
    QString testo;
    EXPECT_TRUE(ApriArchivio(&p_->a, false, true));
    LeggiAnagrafica(&p_->a, numero, testo);
    ChiudiArchivio(&p_->a);
    return testo;
  }
  std::unique_ptr<ArchivioDiProva> p_;
};

TEST_F(AggiornaCampoTest, AddsToTheFieldInMemoryAndOnDisk) {
  RecArchivio* a = &p_->a;
  ELEM* rossi = &p_->elementi[0];
  ELEM* verdi = &p_->elementi[1];
  ASSERT_TRUE(SommaCampoElementoNum(rossi, a, 2, 2.5));
  QString atteso;
  // The expected text is built with the field's own format, 17, so the test checks the sum 10 +
  // 2.5 = 12.5 without fixing how it is written.
  FormattaNumero(17, true, atteso, 12.5);
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, rossi, 2), atteso.trimmed());
  EXPECT_EQ(LeggiCampoNumPulito(a, REC_254{SuDisco(0)}, 2), atteso.trimmed());
  EXPECT_EQ(LeggiCampoNumPulito(a, REC_254{SuDisco(0)}, 1), QStringLiteral("Rossi"));

  // Text that is not a number counts as 0, so the new balance is just the 2.5 added.
  ASSERT_TRUE(SommaCampoElemento(a, verdi, 2, 2.5));  // text that is no number
  FormattaNumero(17, true, atteso, 2.5);
  EXPECT_EQ(LeggiCampoElementoNumPulito(a, verdi, 2), atteso.trimmed());

  AggiornaCampoElementoNum(rossi, a, 1, QStringLiteral("Rossi Srl"));
  EXPECT_EQ(LeggiCampoNumPulito(a, REC_254{SuDisco(0)}, 1), QStringLiteral("Rossi Srl"));

  // A null element and a field the archive does not have are both refused with false, without
  // touching the record.
  EXPECT_FALSE(SommaCampoElemento(a, nullptr, 2, 1));
  EXPECT_FALSE(SommaCampoElemento(a, rossi, 3, 1));
}

// A record that cannot be read is left alone: writing one field into an empty text would
// have stored a record holding that field only.
TEST_F(AggiornaCampoTest, UnreadableRecordIsNotRewritten) {
  ELEM fantasma = p_->elementi[0];
  fantasma.NUM_REC = 5;  // beyond the end of the file
  EXPECT_FALSE(SommaCampoElemento(&p_->a, &fantasma, 2, 1));
  AggiornaCampoElemento(&p_->a, &fantasma, 1, QStringLiteral("X"));
  // The text in memory must stay as it was too, or element and file would no longer agree.
  EXPECT_EQ(TestoElemento(&fantasma), TestoElemento(&p_->elementi[0]));
  // An empty text shows that no record was added at number 5 by the two attempts.
  EXPECT_TRUE(SuDisco(5).isEmpty());
}

}  // namespace
}  // namespace qo
