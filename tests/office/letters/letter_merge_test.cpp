// The merge keys of the letters: labels and values of the codes, a registry field found by its
// label (or by its number after the error), a key closed on the next line, the questions asked
// before anything is replaced, the progressive number, the binder extensions, the model list
// and the file name of a question's lookup table.

#include "office/letters/letter_merge.h"
#include "../../documents/test_registries.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Prepares one customer, the signatures, the company lines and a fixed date, all in the globals
// that the merge reads. The expected texts in the tests below are built from these values.
class UnioneLettereTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DataPcOk = false;
    // The reference date is fixed before ImpostaDataLavoro works out the working date, so the
    // current-date keys give 09/03/2026 on whatever day the tests run.
    DataRiferimento = QDateInDateTime(QDate(2026, 3, 9));
    ImpostaDataLavoro();
    Firma1 = QStringLiteral("Il titolare");
    Firma2 = QStringLiteral("Mario Bianchi");
    // The third signature is left empty on purpose, to show that an empty value still keeps its
    // place in the lists.
    Firma3 = QString();
    RigheIntestazioneDitta[0] = QStringLiteral("Studio Bianchi");
    RigheIntestazioneDitta[1] = QStringLiteral("Via Roma 1");
    clienti_.a.DatiCampi[1].NomeCampo = QStringLiteral("Ragione Sociale");
    clienti_.a.DatiCampi[2].NomeCampo = QStringLiteral("Indirizzo");
    clienti_.a.DatiCampi[3].NomeCampo = QStringLiteral("Citta");
    clienti_.a.DatiCampi[4].NomeCampo = QStringLiteral("Email");
    // The e-mail label is number 4, while the address is stored in the element under 9. The tests
    // expect it as the fourth value, next to its label.
    clienti_.a.DAT.iNcEmail = 4;
    elemento_ = clienti_.Aggiungi(
        {{1, "Rossi Mario"}, {2, "Via Po 2"}, {3, "Torino"}, {9, "rossi@esempio.it"}});
    // Done last, because it draws on the labels and the element set above. Labels changed after
    // this point would not match the lists already prepared.
    DatiLetteraCorrente =
        PreparaDatiLettera(&clienti_.a, elemento_, QStringLiteral("20/03/2026"), 0);
  }
  void TearDown() override {
    // These globals outlive the fixture, so they are emptied to keep one test's signatures and
    // company lines out of the next.
    Firma1.clear();
    Firma2.clear();
    RigheIntestazioneDitta.fill(QString());
    AmbienteTest::TearDown();
  }

  // The document's lines after the replacement.
  static QStringList Unisci(const QString& testo, bool risposta = true, bool* chiesto = nullptr) {
    QTextDocument d;
    d.setPlainText(testo);
    const bool ok = SostituisciChiaviTesto(d, [&] {
      if (chiesto) *chiesto = true;
      return risposta;
    });
    EXPECT_EQ(ok, risposta);
    return d.toPlainText().split(u'\n');
  }

  test::RegistroProva clienti_{AClienti7, {{1, 30}, {2, 30}, {3, 20}, {9, 40}}};
  ELEM* elemento_ = nullptr;
};

// Names and values are matched by their place between the bars. The empty third signature
// therefore shows as two bars together and is not dropped, or whatever followed it would shift by
// one.
TEST_F(UnioneLettereTest, IDatiDellElementoSonoListeChiuseDaBarre) {
  const DatiLettera& d = DatiLetteraCorrente;
  EXPECT_EQ(d.nomiCampi, QStringLiteral("|Ragione Sociale|Indirizzo|Citta|Email|"));
  EXPECT_EQ(d.valoriCampi, QStringLiteral("|Rossi Mario|Via Po 2|Torino|rossi@esempio.it|"));
  EXPECT_EQ(d.nomiVari, QStringLiteral("|Data|Firma 1|Firma 2|Firma 3|"));
  EXPECT_EQ(d.valoriVari, QStringLiteral("|20/03/2026|Il titolare|Mario Bianchi||"));
  EXPECT_EQ(d.email, QStringLiteral("rossi@esempio.it"));
}

TEST_F(UnioneLettereTest, EtichetteEValoriDeiCodici) {
  struct Caso {
    int codice;
    const char* etichetta;
    const char* valore;
  };
  // Codes 201 and 203 lead to fields 1 and 3, and 801 to the first company line. A code inside a
  // known group but without a label, such as 250 or 408, gives an empty label; one outside the
  // groups, such as 0, 421 or 999, gives "***". Neither kind has a value.
  const Caso casi[] = {
      {201, "Ragione Sociale", "Rossi Mario"},
      {203, "Citta", "Torino"},
      {250, "", ""},
      {301, "Domanda 1", ""},
      {401, "Data Odierna", "09/03/2026"},
      {402, "Numero Progressivo", ""},
      {403, "Data", "20/03/2026"},
      {404, "Firma 1", "Il titolare"},
      {405, "Firma 2", "Mario Bianchi"},
      {406, "Firma 3", ""},
      {408, "", ""},
      {412, "Anno Corrente aaaa", "2026"},
      {413, "Anno Corrente aa", "26"},
      {414, "Ass. Fornita", "0"},
      {417, "Ass. Rimanente", "0"},
      {420, "Perc. Ass. Regalata", "0"},
      {530, "", ""},
      {801, "Studio Nome", "Studio Bianchi"},
      {802, "Studio riga 2", "Via Roma 1"},
      {808, "Studio riga 8", ""},
      {0, "***", ""},
      {421, "***", ""},
      {999, "***", ""},
  };
  for (const Caso& c : casi) {
    // Adds the code to the message of a failed check, since the whole table shares the same two
    // lines.
    SCOPED_TRACE(c.codice);
    EXPECT_EQ(ValoreChiave(c.codice, true), QString::fromUtf8(c.etichetta));
    EXPECT_EQ(ValoreChiave(c.codice, false), QString::fromUtf8(c.valore));
  }
  // Blanks in a label become underscores inside a key. The asterisk is written even when the label
  // is empty, as for 408.
  EXPECT_EQ(TestoChiave(201), QStringLiteral("{{201*Ragione_Sociale}}"));
  EXPECT_EQ(TestoChiave(401), QStringLiteral("{{401*Data_Odierna}}"));
  EXPECT_EQ(TestoChiave(408), QStringLiteral("{{408*}}"));
}

TEST_F(UnioneLettereTest, UnCampoPerEtichettaELaDataOdierna) {
  // "citta" finds the field labelled "Citta", so case does not count, and a label found this way
  // raises no message.
  EXPECT_EQ(Unisci(QStringLiteral("A {{203*citta}}, il {{401*Data_Odierna}}.")),
            QStringList{QStringLiteral("A Torino, il 09/03/2026.")});
  EXPECT_TRUE(porta().messaggi.empty());
  // The label decides over the number: code 201 labelled as the address gives the address.
  EXPECT_EQ(Unisci(QStringLiteral("{{201*INDIRIZZO}} - {{202*Ragione_Sociale}}")),
            QStringList{QStringLiteral("Via Po 2 - Rossi Mario")});
}

TEST_F(UnioneLettereTest, UnEtichettaSconosciutaDaLErroreEUsaIlNumero) {
  // No field is called Provincia, so the error names that label and the merge then falls back on
  // the number: 203 is the third field, Torino.
  EXPECT_EQ(Unisci(QStringLiteral("Spett. {{203*Provincia}}")),
            QStringList{QStringLiteral("Spett. Torino")});
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.endsWith(QStringLiteral("Campo \"Provincia\" non trovato")))
      << porta().messaggi[0].testo.toStdString();
}

TEST_F(UnioneLettereTest, UnaChiaveChiusaSullaRigaSeguente) {
  // The key runs to the end of its line; the next line loses what stands up to its "}}".
  EXPECT_EQ(Unisci(QStringLiteral("Caro {{201*\n}} come stai?\nfine")),
            (QStringList{QStringLiteral("Caro Rossi Mario"), QStringLiteral(" come stai?"),
                         QStringLiteral("fine")}));
  // A "{{" before the "}}" on the next line: that line is left alone.
  EXPECT_EQ(Unisci(QStringLiteral("Caro {{201*\n{{203*}} }}")),
            (QStringList{QStringLiteral("Caro Rossi Mario"), QStringLiteral("Torino }}")}));
}

TEST_F(UnioneLettereTest, RigheSenzaChiaviOConChiusuraPrimaDellApertura) {
  // When a line has closing braces before its first opening ones, it is left whole: even the valid
  // date key after them isn't replaced.
  EXPECT_EQ(Unisci(QStringLiteral("nessuna chiave\n}} prima {{401*Data_Odierna}}")),
            (QStringList{QStringLiteral("nessuna chiave"),
                         QStringLiteral("}} prima {{401*Data_Odierna}}")}));
  // Every key of a line, with values that hold braces of their own left as they are.
  EXPECT_EQ(Unisci(QStringLiteral("{{412*}}{{413*}}{{999*x}}|{{402*}}|")),
            QStringList{QStringLiteral("202626||")});
}

TEST_F(UnioneLettereTest, LeDomandeNonConfermateLascianoIlTestoComEra) {
  const QString testo = QStringLiteral("Ordine {{301*Numero_ordine}} del {{403*Data}}");
  bool chiesto = false;
  // A refusal leaves the whole text untouched, including the date key, which needed no answer. The
  // questions are therefore asked before the first replacement.
  EXPECT_EQ(Unisci(testo, false, &chiesto), QStringList{testo});
  EXPECT_TRUE(chiesto);
  // Code 301 is question 1. Its text is stored with the underscore it has in the key, and is shown
  // with a blank when asked for as a label.
  EXPECT_EQ(DomandeLettere[1], QStringLiteral("Numero_ordine"));
  EXPECT_EQ(ValoreChiave(301, true), QStringLiteral("Numero ordine"));

  // The answer is set before the second run, which collects the questions again without clearing
  // the answers.
  RisposteLettere[1] = QStringLiteral("A-17");
  EXPECT_EQ(Unisci(testo, true), QStringList{QStringLiteral("Ordine A-17 del 20/03/2026")});
  // A text without question keys asks nothing.
  chiesto = false;
  Unisci(QStringLiteral("{{401*}}"), true, &chiesto);
  EXPECT_FALSE(chiesto);
}

TEST_F(UnioneLettereTest, LeDomandeRaccolteDalTesto) {
  // Three questions count: 302, 320 and 301. The key of 320 is not closed, and its text runs to
  // the end of the line. Code 321 is past the last question and "3xx" is not a number, so both are
  // passed over. The order in the text doesn't matter, since the code decides the place.
  EXPECT_EQ(LeggiDomandeTesto({QStringLiteral("{{302*Targa}} e {{320*Ultima"),
                               QStringLiteral("{{321*fuori}} {{3xx*no}} {{301*Prima}}")}),
            3);
  EXPECT_EQ(DomandeLettere[1], QStringLiteral("Prima"));
  EXPECT_EQ(DomandeLettere[2], QStringLiteral("Targa"));
  EXPECT_EQ(DomandeLettere[20], QStringLiteral("Ultima"));
  // Collected again: the old texts are gone.
  EXPECT_EQ(LeggiDomandeTesto({QStringLiteral("niente")}), 0);
  EXPECT_TRUE(DomandeLettere[1].isEmpty());
}

TEST_F(UnioneLettereTest, IlProgressivoVuotoAZeroEConSeparatori) {
  // A progressive number of zero is printed as nothing, but the flag still records that the text
  // uses the key.
  EXPECT_EQ(Unisci(QStringLiteral("N. {{402*Numero_Progressivo}}")),
            QStringList{QStringLiteral("N. ")});
  EXPECT_TRUE(ChiaveProgressivoUsata);
  DatiLetteraCorrente.progressivo = 12345;
  SeparatoreMigliaia = 0;  // "punto"
  EXPECT_EQ(Unisci(QStringLiteral("N. {{402*Numero_Progressivo}}")),
            QStringList{QStringLiteral("N. 12.345")});
}

TEST_F(UnioneLettereTest, LaFormattazioneIntornoAllaChiaveResta) {
  QTextDocument d;
  // The bold key lies wholly inside its formatted stretch. The value has to take the format of the
  // key it replaces, not that of the text before it.
  d.setHtml(QStringLiteral("<p>Gentile <b>{{201*Ragione_Sociale}}</b> di <i>{{203*}}</i></p>"));
  ASSERT_TRUE(SostituisciChiaviTesto(d, [] { return true; }));
  EXPECT_EQ(d.toPlainText(), QStringLiteral("Gentile Rossi Mario di Torino"));
  QTextCursor c(&d);
  // The cursor reports the format of the character before it, so standing after the R reads the
  // first letter of the inserted name.
  c.setPosition(QStringLiteral("Gentile R").size());
  EXPECT_TRUE(c.charFormat().fontWeight() > QFont::Normal);
  c.setPosition(QStringLiteral("Gentile Rossi Mario di T").size());
  EXPECT_TRUE(c.charFormat().fontItalic());
}

TEST(EstensioniModelli, RaccoglitoriEArchiviDegliArticoli) {
  // The first binder has the letter l in the middle and the other three have their number. The
  // last letter tells the two kinds apart: c without the flag, a with it.
  EXPECT_EQ(ImpostaRaccoglitore(0, false), QStringLiteral("mlc"));
  EXPECT_EQ(ImpostaRaccoglitore(1, false), QStringLiteral("m1c"));
  EXPECT_EQ(ImpostaRaccoglitore(2, false), QStringLiteral("m2c"));
  EXPECT_EQ(ImpostaRaccoglitore(3, false), QStringLiteral("m3c"));
  EXPECT_EQ(ImpostaRaccoglitore(0, true), QStringLiteral("mla"));
  EXPECT_EQ(ImpostaRaccoglitore(3, true), QStringLiteral("m3a"));
  // The check accepts capitals and a leading dot. A fourth binder, an unknown last letter and an
  // empty extension are refused.
  for (const char* e : {"mlc", "MLA", ".m1c", "M2A", "m3c"})
    EXPECT_TRUE(EstensioneModello(QString::fromLatin1(e))) << e;
  for (const char* e : {"rtf", "m4c", "mlx", "", "txt"})
    EXPECT_FALSE(EstensioneModello(QString::fromLatin1(e))) << e;
}

TEST(TabellaDomanda, SoloCaratteriSicuriNelNomeDelFile) {
  // Letters, accented ones included, blanks, underscores and hyphens are kept; dots, slashes,
  // backslashes and colons are dropped. The name can then no longer lead to another folder:
  // "..\..\Sys\Utenti" becomes "SysUtenti".
  EXPECT_EQ(NomeTabellaDomanda(QStringLiteral("Numero ordine")),
            QStringLiteral("Numero ordine.tab"));
  EXPECT_EQ(NomeTabellaDomanda(QStringLiteral("..\\..\\Sys\\Utenti")),
            QStringLiteral("SysUtenti.tab"));
  EXPECT_EQ(NomeTabellaDomanda(QStringLiteral("../../etc/passwd")),
            QStringLiteral("etcpasswd.tab"));
  EXPECT_EQ(NomeTabellaDomanda(QStringLiteral("C:\\Tabelle\\Targa")),
            QStringLiteral("CTabelleTarga.tab"));
  // When nothing is left of the name the result is empty, with no bare ".tab", so a caller can
  // tell that there is no table.
  EXPECT_EQ(NomeTabellaDomanda(QStringLiteral("..")), QString());
  EXPECT_EQ(NomeTabellaDomanda(QStringLiteral("Città_di-nascita")),
            QStringLiteral("Città_di-nascita.tab"));
}

class ListaModelliTest : public test::AmbienteTest {};

TEST_F(ListaModelliTest, SoloIlRaccoglitoreERicercaSenzaMaiuscole) {
  const QString cartella = Percorso(QStringLiteral("Archivi"));
  ASSERT_TRUE(QDir().mkpath(cartella));
  // The names mix cases, binders and kinds. "nota.m2c.bak" has the wanted extension in the middle,
  // and must stay out because its last one is different.
  for (const char* nome : {"sollecito PAGAMENTO.m2c", "auguri.M2C", "listino.mlc", "scheda.mla",
                           "offerta.m2a", "nota.m2c.bak"}) {
    QFile f(cartella + u'/' + QString::fromLatin1(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // The names are sorted here, so the checks don't depend on the order in which the folder is
  // read.
  auto nomi = [&](const QString& estensione, const QString& ricerca) {
    QStringList r;
    for (const ModelloLettera& m : ListaModelli(cartella, estensione, ricerca)) r << m.nome;
    r.sort();
    return r;
  };
  // The extension is compared without regard to case, so "auguri.M2C" is found. The names are
  // shown without extension and with a capital on each word: "sollecito PAGAMENTO" becomes
  // "Sollecito Pagamento".
  EXPECT_EQ(nomi(QStringLiteral("m2c"), QString()),
            (QStringList{QStringLiteral("Auguri"), QStringLiteral("Sollecito Pagamento")}));
  EXPECT_EQ(nomi(QStringLiteral("mla"), QString()), QStringList{QStringLiteral("Scheda")});
  // Blanks around the search text are ignored, and it may match inside the name: "pagam" finds the
  // second word.
  EXPECT_EQ(nomi(QStringLiteral("m2c"), QStringLiteral("  pagam ")),
            QStringList{QStringLiteral("Sollecito Pagamento")});
  // The file keeps the name it has in the folder.
  const auto modelli = ListaModelli(cartella, QStringLiteral("m2c"), QStringLiteral("AUG"));
  ASSERT_EQ(modelli.size(), 1u);
  EXPECT_EQ(modelli[0].file, QStringLiteral("auguri.M2C"));
}

}  // namespace
}  // namespace qo
