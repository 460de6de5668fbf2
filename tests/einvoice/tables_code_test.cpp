/*
 * Verifies the code lists offered for e-invoices and the functions that work on them. The offered
 * codes are compared with the enumerations read from the official schema files; the remaining
 * tests need no files and pin down list positions, the choice of an item from free text, the
 * switch between ordinary and simplified document types, colours, tax identifiers and amounts.
 * Positions tie much of this together: items are stored by index, so choosing from text yields an
 * index and keeps the current one when nothing matches.
 */
#include "einvoice/tables/einvoice_code_tables.h"

#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace qo {
namespace {

// The enumeration values of a simple type of an official schema.
QStringList EnumerazioneSchema(const QString& schema, const QString& tipo) {
  // An unreadable file and an unknown type both give an empty list; the schema test asserts that
  // the list is not empty, so neither can pass unnoticed there.
  QFile f(test::PercorsoOracolo(QStringLiteral("fatturapa/xsd/") + schema));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString testo = QString::fromUtf8(f.readAll());
  // The type may span several lines, so the dot must match line breaks, and the lazy .*? stops at
  // the first closing tag instead of running into the types that follow.
  const QRegularExpression blocco(QStringLiteral("<xs:simpleType name=\"%1\">(.*?)</xs:simpleType>")
                                      .arg(tipo),
                                  QRegularExpression::DotMatchesEverythingOption);
  const auto m = blocco.match(testo);
  QStringList valori;
  auto it = QRegularExpression(QStringLiteral("enumeration value=\"([^\"]*)\""))
                .globalMatch(m.captured(1));
  while (it.hasNext()) valori << it.next().captured(1);
  return valori;
}

QStringList Codici(const QStringList& voci, QString (*codice)(const QString&)) {
  QStringList c;
  for (const QString& v : voci) c << codice(v);
  return c;
}

const QString SchemaOrdinario = QStringLiteral("Schema_del_file_xml_FatturaPA_v1.2.2.xsd");

TEST(TabelleCodiciFE, OgniCodiceOffertoEAccettatoDalloSchemaInVigore) {
  QO_SALTA_SENZA_ORACOLI();
  struct Caso {
    const char* nome;
    QStringList codici;
    QString schema;
    const char* tipo;
  };
  QStringList nature = Codici(VociNaturaIva(), CodiceVoce4);
  nature.removeFirst();  // "no nature" writes no element
  // Each list is paired with the extractor for the width of its codes. The first item of
  // VociEsigibilitaIva is skipped with mid(1), since its code is empty and the schema has nothing
  // to match it.
  const Caso casi[] = {
      {"TipoDocumento", Codici(VociTipoDocumentoOrdinaria(), CodiceVoce4), SchemaOrdinario,
       "TipoDocumentoType"},
      {"TipoDocumento ricostruito", Codici(VociTipoDocumentoOrdinariaRicostruita(), CodiceVoce4),
       SchemaOrdinario, "TipoDocumentoType"},
      {"TipoDocumento semplificata", Codici(VociTipoDocumentoSemplificata(), CodiceVoce4),
       QStringLiteral("Schema_VFSM10.xsd"), "TipoDocumentoType"},
      {"Natura", nature, SchemaOrdinario, "NaturaType"},
      {"Esigibilita", Codici(VociEsigibilitaIva().mid(1), CodiceVoce1), SchemaOrdinario,
       "EsigibilitaIVAType"},
      {"TipoRitenuta", Codici(VociTipoRitenuta(), CodiceVoce4), SchemaOrdinario,
       "TipoRitenutaType"},
      {"CausalePagamento", Codici(VociCausalePagamento(), CodiceVoce2), SchemaOrdinario,
       "CausalePagamentoType"},
      {"TipoCassa", Codici(VociTipoCassa(), CodiceVoce4), SchemaOrdinario, "TipoCassaType"},
      {"ModalitaPagamento", Codici(VociModalitaPagamento(), CodiceVoce4), SchemaOrdinario,
       "ModalitaPagamentoType"},
      {"CondizioniPagamento", Codici(VociCondizioniPagamento(), CodiceVoce4), SchemaOrdinario,
       "CondizioniPagamentoType"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QStringList ammessi = EnumerazioneSchema(c.schema, QString::fromLatin1(c.tipo));
    ASSERT_FALSE(ammessi.isEmpty());
    QStringList visti;
    for (const QString& codice : c.codici) {
      EXPECT_TRUE(ammessi.contains(codice)) << codice.toStdString();
      EXPECT_FALSE(visti.contains(codice)) << "doppio " << codice.toStdString();
      visti << codice;
    }
  }
  // Every payment mode and withholding reason of the schema can be chosen.
  EXPECT_EQ(VociModalitaPagamento().size(),
            EnumerazioneSchema(SchemaOrdinario, QStringLiteral("ModalitaPagamentoType")).size());
  // With each code found in the schema and none repeated, equal counts mean that no schema value
  // is left out.
  EXPECT_EQ(VociCausalePagamento().size(),
            EnumerazioneSchema(SchemaOrdinario, QStringLiteral("CausalePagamentoType")).size());
}

// Positions do not follow the code numbers: index 3 is TD04, yet index 6 is TD20 and index 14 is
// TD24. Inserting or sorting items would make indexes already stored point to other codes. The
// trailing tab and spaces checked here are part of the item texts.
TEST(TabelleCodiciFE, PosizioniMemorizzateDelleListe) {
  // Items are stored by position: the positions the stored texts rely on.
  EXPECT_EQ(VociTipoDocumentoOrdinaria().size(), 19);
  EXPECT_EQ(CodiceVoce4(VociTipoDocumentoOrdinaria().at(3)), "TD04");
  EXPECT_EQ(CodiceVoce4(VociTipoDocumentoOrdinaria().at(6)), "TD20");
  EXPECT_EQ(CodiceVoce4(VociTipoDocumentoOrdinaria().at(14)), "TD24");
  EXPECT_EQ(VociNaturaIva().size(), 25);
  EXPECT_EQ(CodiceVoce4(VociNaturaIva().at(0)), "");
  EXPECT_EQ(CodiceVoce4(VociNaturaIva().at(8)), "N2.1");
  EXPECT_EQ(CodiceVoce4(VociNaturaIva().at(24)), "N6.9");
  EXPECT_TRUE(VociNaturaIva().at(6).endsWith(QLatin1Char('\t')));
  EXPECT_EQ(VociCausalePagamento().size(), 29);
  EXPECT_EQ(VociCausalePagamento().at(23).left(4), "L1  ");
  EXPECT_EQ(VociCausalePagamento().at(28).left(4), "ZO  ");
  EXPECT_EQ(VociTipoCassa().size(), 22);
  EXPECT_EQ(VociModalitaPagamento().at(4), "MP05   bonifico");
  EXPECT_EQ(VociCondizioniPagamento().at(1), "TP02   pagamento completo");
  EXPECT_EQ(CodiceVoce1(VociEsigibilitaIva().at(0)), "");
  EXPECT_EQ(CodiceVoce1(VociEsigibilitaIva().at(3)), "S");
  EXPECT_EQ(VociTipoCodiceArticolo().last(), "Codice Art. Fornitore ");
  EXPECT_TRUE(NaturaGenericaDismessa("N2"));
  EXPECT_FALSE(NaturaGenericaDismessa("N2.2"));
}

// The last argument, 7, is the current selection and comes back when the text selects nothing. A
// positive number picks by position; other text is matched by its first word, ignoring case and
// leading spaces, so "  TC22  INPS" gives index 21.
TEST(TabelleCodiciFE, SelezioneVoceDaTesto) {
  struct Caso {
    const char* testo;
    int atteso;
  };
  const Caso casi[] = {
      {"3", 2},                           // a number n selects item n - 1
      {"0", 7},                           // not above 0: word matching, no match
      {"-2", 7},                          // same
      {"tc02", 1},                        // first word, upper-cased
      {"  TC22  INPS", 21},               //
      {"99", 7},                          // beyond the list: unchanged
      {"", 7},                            // blank: unchanged
      {"TC99 qualcosa", 7},               // no match: unchanged
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(SelezionaVoceLista(VociTipoCassa(), QString::fromLatin1(c.testo), 7), c.atteso);
  }
  EXPECT_EQ(SelezionaVoceLista(VociNaturaIva(), "N2.1 con altre parole", 0), 8);
}

// The more specific wording must win over the general one: "assegno" alone gives MP02 but "Assegno
// circolare" gives MP03, and "bonifico SEPA" stays MP05 in spite of the word it shares with the
// direct debits. Words that settle no mode give an empty code.
TEST(TabelleCodiciFE, ModalitaPagamentoDalleParole) {
  struct Caso {
    const char* testo;
    const char* codice;
  };
  const Caso casi[] = {
      {"Assegno circolare", "MP03"},     {"assegno", "MP02"},
      {"bonifico SEPA", "MP05"},         {"RID utenze", "MP10"},
      {"RID", "MP09"},                   {"domiciliazione", ""},
      {"domiciliazione postale", "MP17"}, {"SEPA Direct Debit B2B", "MP21"},
      {"SEPA Direct Debit CORE", "MP20"}, {"SEPA direct debit", "MP19"},
      {"Ri.Ba. 30 gg", "MP12"},          {"contanti presso la Tesoreria", "MP04"},
      {"rimessa diretta", ""},           {"PagoPA", "MP23"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(CodicePagamentoDaTesto(QString::fromLatin1(c.testo)), QString::fromLatin1(c.codice));
  }
  EXPECT_EQ(SelezionaModalitaPagamentoDaTesto("bonifico bancario", 0), 4);
  EXPECT_EQ(SelezionaModalitaPagamentoDaTesto("rimessa diretta", 11), 11);
}

TEST(TabelleCodiciFE, ListaTipiDocumentoTraOrdinariaESemplificata) {
  QStringList voci = VociTipoDocumentoOrdinaria();
  int sel = 2;
  ImpostaTipiDocumento(true, voci, sel);  // already ordinary: left alone
  EXPECT_EQ(voci, VociTipoDocumentoOrdinaria());
  ImpostaTipiDocumento(false, voci, sel);
  EXPECT_EQ(voci, VociTipoDocumentoSemplificata());
  EXPECT_EQ(sel, 2);  // the simplified list has position 2
  ImpostaTipiDocumento(true, voci, sel);
  EXPECT_EQ(voci, VociTipoDocumentoOrdinariaRicostruita());
  EXPECT_EQ(sel, 2);
  // Index 14 has no counterpart in the simplified list, so the selection becomes -1 instead of
  // pointing past the items.
  sel = 14;
  ImpostaTipiDocumento(false, voci, sel);
  EXPECT_EQ(sel, -1);
}

// An invalid QColor means that no colour is assigned to that position. The flag selects the list,
// so the same colour belongs to index 3 of the ordinary list and index 1 of the simplified one.
TEST(TabelleCodiciFE, ColoriDeiTipiDocumento) {
  EXPECT_EQ(ColoreTipoDocumento(true, 3), QColor(226, 205, 252));
  EXPECT_EQ(ColoreTipoDocumento(true, 4), QColor(Qt::white));
  EXPECT_EQ(ColoreTipoDocumento(true, 17), QColor(166, 202, 240));
  EXPECT_EQ(ColoreTipoDocumento(true, 15), QColor(255, 251, 240));
  EXPECT_FALSE(ColoreTipoDocumento(true, 0).isValid());
  EXPECT_EQ(ColoreTipoDocumento(false, 1), QColor(226, 205, 252));
  EXPECT_FALSE(ColoreTipoDocumento(false, 3).isValid());
}

TEST(TabelleCodiciFE, PartitaIvaECodiceFiscale) {
  // 00743110157: a VAT number with a valid check digit (Luhn); 00743110158 is not.
  EXPECT_FALSE(PartitaIvaErrata("IT", "00743110157"));
  // Among the first ten digits, those in odd positions add to 12; those in even positions, doubled
  // and reduced by 9 when above 9, add to 11. The total 23 needs 7 to reach 30, so a final 8 is
  // wrong.
  EXPECT_TRUE(PartitaIvaErrata("IT", "00743110158"));
  EXPECT_FALSE(PartitaIvaErrata("DE", "123"));
  EXPECT_FALSE(PartitaIvaErrata("", "123"));
  EXPECT_FALSE(PartitaIvaErrata("IT", "  "));
  // A company's 11-digit tax code passes when it is a valid VAT number.
  EXPECT_FALSE(CodiceFiscaleErrato("IT", "00743110157"));
  EXPECT_TRUE(CodiceFiscaleErrato("IT", "00743110158"));
  EXPECT_FALSE(CodiceFiscaleErrato("IT", "RSSMRA85T10A562S"));
  EXPECT_TRUE(CodiceFiscaleErrato("IT", "RSSMRA85T10A562T"));
  EXPECT_EQ(MessaggioCodiceFiscaleErrato("X1"), "Codice Fiscale errato \"X1\"");
  AvvisaPartitaIvaErrata("IT", "00743110158");
  AvvisaPartitaIvaErrata("IT", "00743110157");
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_TRUE(test::Porta().messaggi[0].testo.contains("Partita IVA errata \"00743110158\""));
}

TEST(TabelleCodiciFE, ImportiSenzaSeparatoriConIlPunto) {
  SeparatoreMigliaia = 0;  // "." between thousands on screen
  EXPECT_EQ(ImportoXml(12, 1234567.891), "1234567.89");
  EXPECT_EQ(ImportoXml(12, -3), "-3.00");
  // 2.675 has no exact binary form and is stored slightly below, so plain two-decimal formatting
  // would give 2.67; getting 2.68 requires rounding that allows for this.
  EXPECT_EQ(ImportoXml(12, 2.675), "2.68");
  // With 32 the value keeps its own decimals, eight in 1.23456789, and is padded to at least two,
  // as in 3.00; with 12 it is rounded to two.
  EXPECT_EQ(ImportoXml(32, 3), "3.00");
  EXPECT_EQ(ImportoXml(32, 12.5), "12.50");
  EXPECT_EQ(ImportoXml(32, 1.23456789), "1.23456789");
  EXPECT_EQ(ImportoXml(32, 1234.5), "1234.50");
  EXPECT_EQ(ImportoXmlVuotoSeZero(12, 0), "");
  EXPECT_EQ(SeparatoreMigliaia, 0);  // put back after the call
}

}  // namespace
}  // namespace qo
