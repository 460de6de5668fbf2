/*
 * Checks the wording drawn from a registry's names: titles, nouns with their Italian articles,
 * tags and placeholders, and the messages built on them. Most tests work on a RecArchivio in
 * memory that has just a file name and, where wanted, a display name. The functions for the main
 * registries take the archive from a global pointer instead, which the test sets and clears. Only
 * the message tests need the test environment, since they read what porta() gathered.
 */
#include "registry/archive/registry_names.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

RecArchivio Archivio(const QString& file, const QString& vis = QString()) {
  RecArchivio a;
  a.NOME_ARCH7 = file;
  a.DAT.NomeFArchivio7 = vis;
  return a;
}

// A display name wins once its outer blanks are removed and its capitals evened out, so "
// PAZIENTI " becomes Pazienti. One made of blanks counts as missing, and the title then comes from
// the file name, with FORNITOR completed to Fornitori.
TEST(NomiArchivio, TitlesFallBackToTheFileName) {
  struct Caso {
    const char* file;
    const char* vis;
    const char* titolo;
  };
  const Caso casi[] = {{"FORNITOR", "", "Fornitori"},
                       {"CLIENTI", "", "Clienti"},
                       {"CLIENTI", "  PAZIENTI ", "Pazienti"},
                       {"ARTICOLI", "   ", "Articoli"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.file);
    const RecArchivio a = Archivio(QLatin1String(c.file), QLatin1String(c.vis));
    EXPECT_EQ(TitoloArchivio(&a), QLatin1String(c.titolo));
    EXPECT_EQ(NomeElementiArchivio(&a), QLatin1String(c.titolo));
  }
  RecArchivio a = Archivio(QStringLiteral("CLIENTI"));
  // The singular has a field of its own: setting it changes the two singular forms, while the
  // plural still comes from the file name and stays "dei Clienti".
  a.DAT.NomeElemento1s = QStringLiteral("paziente");
  EXPECT_EQ(NomeElementoArchivio(&a), QStringLiteral("Paziente"));
  EXPECT_EQ(NomeElementoConArticolo(&a), QStringLiteral("il Paziente"));
  EXPECT_EQ(NomeElementiConDi(&a), QStringLiteral("dei Clienti"));
}

// The plural cases cover a noun starting with a vowel, one starting with a consonant and a
// feminine one, since both functions must agree on the same choice.
TEST(NomiArchivio, ArticlesFitTheNoun) {
  struct Caso {
    const char* nome;
    const char* di;
    const char* plurale;
  };
  const Caso casi[] = {
      {"Articoli", "degli Articoli", "gli Articoli"},
      {"Clienti", "dei Clienti", "i Clienti"},
      {"Ditte", "delle Ditte", "le Ditte"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(DiArticoloPlurale(QLatin1String(c.nome)), QLatin1String(c.di));
    EXPECT_EQ(ArticoloPlurale(QLatin1String(c.nome)), QLatin1String(c.plurale));
  }
  const std::pair<const char*, const char*> singolari[] = {
      {"Articolo", "l'Articolo"}, {"Cliente", "il Cliente"},     {"Fornitore", "il Fornitore"},
      {"Ditta", "la Ditta"},      {"Studente", "il Studente"},   {"Elemento", "lo Elemento"},
      {"Zaino", "lo Zaino"},      {"Psicologo", "lo Psicologo"}, {"Hotel", "l'Hotel"}};
  for (auto [nome, atteso] : singolari) {
    SCOPED_TRACE(nome);
    EXPECT_EQ(ArticoloSingolare(QLatin1String(nome)), QLatin1String(atteso));
  }
}

// With no archive open the default name is used; once the pointer is set, the archive's own names
// replace it.
TEST(NomiArchivio, MainRegistriesUseTheOpenArchive) {
  EXPECT_EQ(NomeElementiClienti(), QStringLiteral("Clienti"));
  RecArchivio clienti = Archivio(QStringLiteral("CLIENTI"), QStringLiteral("Pazienti"));
  clienti.DAT.NomeElemento1s = QStringLiteral("Paziente");
  ArchivioClienti = &clienti;
  EXPECT_EQ(NomeElementiClienti(), QStringLiteral("Pazienti"));
  EXPECT_EQ(NomeElementoClienti(), QStringLiteral("Paziente"));
  // The archive is a local of this test, so the global must not keep pointing at it. A failed
  // EXPECT does not leave the test, so this line is still reached.
  ArchivioClienti = nullptr;
}

TEST(TagRegistro, TagsAndPlaceholders) {
  EXPECT_TRUE(TagAbilitato(99, QStringLiteral("#t")));
  for (int codice : {12, 15, 1}) EXPECT_TRUE(TagAbilitato(codice, QStringLiteral("#12#15")));
  EXPECT_FALSE(TagAbilitato(3, QStringLiteral("#12#15")));
  // The whole placeholder has to match: [DATA] is not one, while [data oggi] is found in lower
  // case and amid other text.
  EXPECT_FALSE(ContieneSegnapostoSistema(QStringLiteral("Oggi [DATA]")));
  EXPECT_TRUE(ContieneSegnapostoSistema(QStringLiteral("  oggi [data oggi] ")));
  EXPECT_EQ(TagTraParentesi(QString()), QString());
  EXPECT_EQ(TagTraParentesiMaiuscolo(QStringLiteral("ab")), QStringLiteral("[AB]"));
  EXPECT_FALSE(ContieneTag(QStringLiteral("[abc")));
  EXPECT_EQ(SpaziPerSeparatori(QStringLiteral("a:b-c")), QStringLiteral("a b c"));
}

class MessaggiRegistro : public test::AmbienteTest {};

// None, one and many have different wordings. For 1500 only "500" is looked for, so the check
// holds with or without a thousands separator.
TEST_F(MessaggiRegistro, ModifiedProductsAndCategoryFilter) {
  MsgProdottiModificati(0);
  MsgProdottiModificati(1);
  MsgProdottiModificati(1500);
  ASSERT_EQ(porta().messaggi.size(), 3u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Non vi sono prodotti")));
  EXPECT_TRUE(porta().messaggi[1].testo.contains(QStringLiteral("Un prodotto modificato")));
  EXPECT_TRUE(porta().messaggi[2].testo.contains(QStringLiteral(" prodotti modificati")));
  EXPECT_TRUE(porta().messaggi[2].testo.contains(QStringLiteral("500")));
  EXPECT_EQ(MsgFiltroCategorieArticoli(),
            QStringLiteral("E' possibile utilizzare il filtro sulle categorie degli Articoli "
                           "\r\nsolo se precedentemente sono state impostate le stesse \r\n"
                           "dal menu Analisi > Categorie Articoli"));
}

// A null element gives empty parts, but the separators between them remain: " / " between code and
// description, and two blanks in the last output of IndirizzoElemento.
TEST(ElementiRegistro, TextsOfANullElementAreBlank) {
  RecArchivio a = Archivio(QStringLiteral("CLIENTI"));
  EXPECT_EQ(CodiceDescrArticolo(&a, nullptr), QStringLiteral(" / "));
  QString n, c, i, l;
  IndirizzoElemento(&a, nullptr, n, c, i, l);
  EXPECT_EQ(l, QStringLiteral("  "));
  EXPECT_EQ(TestoCampoCodice(&a, 5, 1), QString());
}

}  // namespace
}  // namespace qo
