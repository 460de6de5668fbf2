/*
 * Checks the built-in descriptions of archive fields: name, length, page, colour, kind and format
 * by field number and catalogue. The tests first ask for single fields by catalogue number, then
 * let an archive record choose its catalogue through its kind and a flag. Table-driven tests then
 * sample single fields and the limits between record size classes. The added-column labels are the
 * one part that depends on shared state, the global NomeColonnaAgg, which must be filled before a
 * name is asked for.
 */
#include "registry/archive/field_catalogue.h"

#include "foundation/settings/system_settings.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(CatalogoCampi, NewArticlesArchiveDefaults) {
  // The -1 start values make an untouched output visible, since 0 is a valid result for kind, page
  // and format.
  int tipo = -1, pagina = -1, colore = -1, formato = -1;
  EXPECT_EQ(NomeCampoArticoloPredefinito(3), QStringLiteral("Descrizione"));
  EXPECT_EQ(LunghezzaCampoPredefinita(3, 0), 60);
  TipoCampoPredefinito(3, 0, tipo, pagina, colore, formato);
  EXPECT_EQ(tipo, 0);
  EXPECT_EQ(pagina, 0);
  EXPECT_EQ(colore, 0x800000);
  EXPECT_EQ(formato, 0);

  EXPECT_EQ(NomeCampoArticoloPredefinito(6), QStringLiteral("Prezzo 1"));
  EXPECT_EQ(LunghezzaCampoPredefinita(6, 0), 9);
  TipoCampoPredefinito(6, 0, tipo, pagina, colore, formato);
  EXPECT_EQ(tipo, 1);
  EXPECT_EQ(pagina, 1);
  EXPECT_EQ(colore, 0xFF0000);
  EXPECT_EQ(formato, 12);

  EXPECT_EQ(NomeCampoArticoloPredefinito(79), QStringLiteral("Descrizione Breve"));
  // A field can have a name and still have length 0, so an empty length alone does not mean the
  // number is unknown.
  EXPECT_EQ(LunghezzaCampoPredefinita(79, 0), 0);
  EXPECT_TRUE(NomeCampoArticoloPredefinito(96).isEmpty());
  EXPECT_TRUE(NomeCampoArticoloPredefinito(0).isEmpty());
}

TEST(CatalogoCampi, KindsOfArchives) {
  RecArchivio personale;
  personale.TipoArc7 = APersonale78;
  personale.DAT.TipoArchArticoliOk = true;
  EXPECT_EQ(TipoCatalogoCampi(&personale), 0);
  EXPECT_EQ(NumeroCampiPredefiniti(&personale), 95);
  EXPECT_EQ(LunghezzaCampoPredefinitaArc(3, &personale), 60);
  // The flag alone moves this archive from 95 fields to 76. Catalogue 1 ends at the same number:
  // its field 77 has length 0 in the table below.
  personale.DAT.TipoArchArticoliOk = false;
  EXPECT_EQ(NumeroCampiPredefiniti(&personale), 76);
  EXPECT_EQ(ColoreCampoPredefinitoArc(1, &personale), 0x800000);
  RecArchivio combinato;
  combinato.TipoArc7 = AArtCliFor7;
  EXPECT_EQ(NumeroCampiPredefiniti(&combinato), 10);
  // Combined kinds: suppliers' lengths, pages and colours; customers' kinds and formats.
  EXPECT_EQ(LunghezzaCampoPredefinitaArc(30, &combinato), 75);
  EXPECT_EQ(PaginaCampoPredefinitaArc(31, &combinato), 3);
  int tipo, pagina, colore, formato;
  TipoCampoPredefinito(72, 4, tipo, pagina, colore, formato);
  EXPECT_EQ(tipo, 2);    // customers' 72 "Data di nascita"
  EXPECT_EQ(pagina, 0);  // beyond the suppliers' 56 fields
}

TEST(CatalogoCampi, SampledAttributes) {
  // The rows for 77 in catalogue 1 and 57 in catalogue 2 lie just past the last field and expect
  // zeros throughout.
  const struct {
    int numero, catalogo, lunghezza, pagina, colore, tipo, formato;
  } casi[] = {
      {1, 0, 15, 0, 0x0000FF, 0, 1},   {24, 0, 10, 2, 0x000000, 2, 0},
      {53, 0, 9, 0, 0x000000, 1, 26},  {95, 0, 9, 4, 0x000000, 0, 0},
      {74, 1, 300, 6, 0x000000, 0, 0}, {9, 1, 11, 2, 0xFF0000, 0, 0},
      {47, 1, 5, 5, 0xFF00FF, 1, 10},  {77, 1, 0, 0, 0x000000, 0, 0},
      {54, 2, 300, 6, 0x000000, 0, 0}, {52, 2, 10, 3, 0x800000, 1, 12},
      {29, 2, 45, 4, 0x4080FF, 0, 0},  {57, 2, 0, 0, 0x000000, 0, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.numero << " in " << c.catalogo);
    int tipo, pagina, colore, formato;
    TipoCampoPredefinito(c.numero, c.catalogo, tipo, pagina, colore, formato);
    EXPECT_EQ(LunghezzaCampoPredefinita(c.numero, c.catalogo), c.lunghezza);
    EXPECT_EQ(pagina, c.pagina);
    EXPECT_EQ(colore, c.colore);
    EXPECT_EQ(tipo, c.tipo);
    EXPECT_EQ(formato, c.formato);
  }
}

TEST(CatalogoCampi, ColumnLabels) {
  NomeColonnaAgg[1] = QStringLiteral("Lotto");
  // An empty label falls back to a generic text with the column number, while a filled one follows
  // the "C1 - " prefix.
  NomeColonnaAgg[7].clear();
  EXPECT_EQ(NomeCampoArticoloPredefinito(73), QStringLiteral("C1 - Lotto"));
  EXPECT_EQ(NomeCampoArticoloPredefinito(89), QStringLiteral("C7 - Colonna aggiuntiva dett. 7"));
}

TEST(CatalogoCampi, SizeClasses) {
  // Values come in pairs around a limit, such as 27 and 28 or 12700 and 12701. Zero and negative
  // lengths share class 115 with lengths above 12700.
  const std::pair<int, int> casi[] = {
      {-5, 115},   {0, 115},    {1, 0},       {27, 0},      {28, 8},    {32, 8},
      {33, 1},     {100, 2},    {254, 7},     {255, 101},   {892, 105}, {1016, 106},
      {1017, 107}, {5588, 111}, {12700, 114}, {12701, 115},
  };
  for (auto [lunghezza, classe] : casi) {
    SCOPED_TRACE(lunghezza);
    EXPECT_EQ(ClasseDimensioneRecord(lunghezza), classe);
  }
}

}  // namespace
}  // namespace qo
