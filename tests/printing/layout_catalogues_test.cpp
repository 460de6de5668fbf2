// The names of the printable items by section, purpose and document type, the additional
// data, the user-data tags and the customisable data.

#include "documents/store/document_records.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"
#include "printing/custom_data.h"
#include "printing/layout/document_layout.h"
#include "printing/layout/field_catalogues.h"
#include "registry/archive/archive_context.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <memory>

namespace qo {
namespace {

// Checks the lookups that turn a row number into the name of a printable field, the replacement of
// user-data tags and the building of the customisable data. The catalogues take only a document
// type and a row; the form mode, the labels and the layout's own names reach them through globals,
// so the tests assign these before the calls that depend on them. The customisable data grow by
// appending to two global strings, names and values, which are compared once all the entries are
// in.
struct CasoNome {
  const char* nome;
  // modo is copied into ModoModulo before the call, while tipo and riga are passed as the two
  // arguments.
  int modo, tipo, riga;
  QString (*catalogo)(int, int);
  const char* atteso;
};

// The e-invoice names depend on no type; the table calls every catalogue with one.
QString ConTipoElettronico(int, int riga) {
  return NomeCampoElettronico(riga);
}

TEST(CatalogoCampi, NamesByPurposeTypeAndRow) {
  // These three labels become part of names expected below, so they must be set before the loop:
  // row 21 of the header puts "IVA " before the first, row 25 adds " %" to the second, and row 28
  // of the totals ends with the third.
  EtichettaTrasporto = QStringLiteral("Spese trasporto");
  EtichettaContributi = QStringLiteral("Cassa Prev.");
  EtichettaRitenuta = QStringLiteral("Ritenuta");
  // The same row can change its name with the type: header row 9 is "Numero Fattura" for type 5
  // and "Numero Ddt" for type 6. A "-" and an empty text are different results, so the two can't
  // be exchanged in the expected column.
  const CasoNome casi[] = {
      {"destinatario", 0, 1, 1, NomeCampoTestata, "Nome Destinatario"},
      {"merce di un documento emesso", 0, 2, 5, NomeCampoTestata, "Nome Dest. Merce"},
      {"merce di un acquisto", 0, 5, 6, NomeCampoTestata, "-"},
      {"tipo di un preventivo", 0, 4, 8, NomeCampoTestata, "Tipo Preventivo"},
      {"tipo di un ordine", 0, 3, 8, NomeCampoTestata, "Tipo Documento"},
      {"numero fattura acquisto", 0, 5, 9, NomeCampoTestata, "Numero Fattura"},
      {"numero ddt", 0, 6, 9, NomeCampoTestata, "Numero Ddt"},
      {"numero preventivo", 0, 4, 9, NomeCampoTestata, "Numero documento trasferito"},
      {"data ordine", 0, 7, 10, NomeCampoTestata, "Data"},
      {"sconto 2 come scritto", 0, 1, 18, NomeCampoTestata, "Sconro 2 %"},
      {"trasporto", 0, 1, 21, NomeCampoTestata, "IVA Spese trasporto"},
      {"contributi", 0, 1, 25, NomeCampoTestata, "Cassa Prev. %"},
      {"iva per cassa spenta", 0, 1, 29, NomeCampoTestata, "-"},
      {"data consegna ordine", 0, 3, 36, NomeCampoTestata, "Data di Consegna"},
      {"data valida preventivo", 0, 4, 36, NomeCampoTestata, "Valido fino al..."},
      {"competenza solo fatture", 0, 2, 37, NomeCampoTestata, "-"},
      {"oltre la lista", 0, 1, 44, NomeCampoTestata, "-"},
      {"scontrino zona", 1, 1, 5, NomeCampoTestata, "Zona"},
      {"ricevuta importo", 2, 1, 5, NomeCampoTestata, "Importo in lettere"},
      {"scontrino senza cont. nome", 1, 1, 2, NomeCampoTestata, "-"},
      {"ricevuta data", 2, 1, 10, NomeCampoTestata, "Data"},
      {"ricevuta scadenze", 2, 1, 15, NomeCampoTestata, "-"},
      {"quantita", 0, 1, 3, NomeCampoDettaglio, "Quantità"},
      {"moneta 2", 0, 1, 17, NomeCampoDettaglio, "Importo scontato in \"Moneta 2\""},
      {"riga E", 0, 1, 44, NomeCampoDettaglio, "Riga \"E\" da evidenziare"},
      {"dettaglio senza nome", 0, 1, 42, NomeCampoDettaglio, ""},
      {"colonna aggiuntiva 7", 0, 1, 45, NomeCampoDettaglio, "Colonna aggiuntiva 7"},
      {"ricevuta solo descrizione", 2, 1, 3, NomeCampoDettaglio, "-"},
      {"imposta 4", 0, 1, 12, NomeCampoTotali, "Totale imposta 4"},
      {"imposta in moneta 2", 0, 1, 25, NomeCampoTotali, "Tot.  imposta in \"Moneta 2\""},
      {"totale con ritenuta", 0, 1, 28, NomeCampoTotali, "Totale con Ritenuta"},
      {"senza iva esente", 0, 1, 44, NomeCampoTotali, "Totale doc. senza  IVA esente"},
      {"colonna senza nome", 0, 1, 50, NomeCampoTotali, "Tot. \"C1\""},
      {"oltre 63", 0, 1, 64, NomeCampoTotali, ""},
      {"scontrino tiene 43", 1, 1, 43, NomeCampoTotali, "Totale Netto IVA compresa"},
      {"scontrino toglie 19", 1, 1, 19, NomeCampoTotali, "-"},
      {"ricevuta tiene 15", 2, 1, 15, NomeCampoTotali, "TOTALE documento"},
      {"ricevuta toglie 13", 2, 1, 13, NomeCampoTotali, "-"},
      {"paese", 0, 1, 1, ConTipoElettronico, "Sog. che Trasmette - Paese"},
      {"vuoto 48", 0, 1, 48, ConTipoElettronico, ""},
      {"rapp ragione", 0, 1, 47, ConTipoElettronico, "Rapp - Rag. Sociale"},
      {"tipo documento", 0, 1, 51, ConTipoElettronico, "Tipo Documento"},
      {"pec", 0, 1, 68, ConTipoElettronico, "Cl - pec"},
      {"pagamento riga 1", 0, 1, 72, ConTipoElettronico, "Pag. - riga 1 "},
      {"ordine riga 5", 0, 1, 81, ConTipoElettronico, "Dati Ordine/Contr... riga 5"},
      {"stato", 0, 1, 92, ConTipoElettronico, "Stato del documento"},
      {"oltre 92", 0, 1, 93, ConTipoElettronico, ""},
  };
  for (const CasoNome& c : casi) {
    SCOPED_TRACE(c.nome);
    // Set anew for each case because the mode changes the answer: header row 5 is "Zona" in mode 1
    // and "Importo in lettere" in mode 2.
    ModoModulo = c.modo;
    EXPECT_EQ(c.catalogo(c.tipo, c.riga), QString::fromUtf8(c.atteso));
  }
  ModoModulo = 0;
  // The table expects "-" for this same row 29 with the setting off, so it is switched on only
  // after the loop.
  IvaPerCassaOk = true;
  EXPECT_EQ(NomeCampoTestata(1, 29), QStringLiteral("Annotazione IVA \"per cassa\""));
  ParametriDocumento.CampoAggDettaglio = QStringLiteral("Marca");
  EXPECT_EQ(NomeCampoDettaglio(1, 18), QStringLiteral("Marca"));
}

TEST(CatalogoCampi, AdditionalDataNamesComeFromTheLayoutOrElseTheDocument) {
  Rec_TestFatt2v testata;
  for (int i = 1; i <= 33; ++i) testata.DOMANDE3[i] = QStringLiteral("Doc %1").arg(i);
  // Holds only while no name is set in NomiDatiAggiuntivi; the first one set there changes the
  // source for the other rows too.
  EXPECT_EQ(stampa::NomeDatoAggiuntivo(testata, 7), QStringLiteral("Doc 7"));
  ParametriDocumento.NomiDatiAggiuntivi[3] = QStringLiteral("Porto");
  EXPECT_EQ(stampa::NomeDatoAggiuntivo(testata, 3), QStringLiteral("Porto"));
  EXPECT_EQ(stampa::NomeDatoAggiuntivo(testata, 7),
            QString());  // one name: all rows are the layout's
  // Rows outside 1 to 33 give "-", unlike a valid row without a name, which gives an empty text.
  EXPECT_EQ(stampa::NomeDatoAggiuntivo(testata, 34), QStringLiteral("-"));
  EXPECT_EQ(stampa::NomeDatoAggiuntivo(testata, 0), QStringLiteral("-"));
  EXPECT_EQ(NomeDatoAggiuntivoDefault(17), QStringLiteral("Codice IBAN"));
  EXPECT_EQ(NomeDatoAggiuntivoDefault(18), QString());
  EXPECT_EQ(NomeDatoAggiuntivoDefault(30), QStringLiteral("Modulo di stampa"));
}

TEST(CatalogoCampi, RegistryFieldNamesStopAtTheRegistrysFields) {
  auto archivio = std::make_unique<RecArchivio>();
  // Arita matches the 60 names filled in below, so row 61 is the first one past the end.
  archivio->Arita = 60;
  for (int i = 1; i <= 60; ++i) archivio->DatiCampi[i].NomeCampo = QStringLiteral("Campo %1").arg(i);
  EXPECT_EQ(NomeCampoArchivio(archivio.get(), 1), QStringLiteral("Campo 1"));
  EXPECT_EQ(NomeCampoArchivio(archivio.get(), 60), QStringLiteral("Campo 60"));
  EXPECT_EQ(NomeCampoArchivio(archivio.get(), 61), QString());
  EXPECT_EQ(NomeCampoArchivio(archivio.get(), 0), QString());
  EXPECT_EQ(NomeCampoArchivio(nullptr, 3), QString());
}

TEST(CatalogoCampi, UserDataTagsAreReplacedAtTheirFirstOccurrenceOnly) {
  // The array counts from 0 and the tags from 1: element 1 is what [RigaInd2] prints.
  RigheIntestazioneDitta[0] = QStringLiteral("Ditta Rossi");
  RigheIntestazioneDitta[1] = QStringLiteral("Via Roma 1");
  EXPECT_EQ(SostituisciRigaInd(QStringLiteral("[RigaInd2] - [RigaInd1] / [RigaInd2]")),
            QStringLiteral("Via Roma 1 - Ditta Rossi / [RigaInd2]"));
  EXPECT_EQ(SostituisciRigaInd(QStringLiteral("[RigaInd9]")), QStringLiteral("[RigaInd9]"));
}

TEST(DatiPersonalizzati, PrefixDateFlagAndKey) {
  // The calls below append, so entries left from before would show up in both comparisons.
  AzzeraRigheEtichettaValore();
  // Added while the prefix is still off: the value goes in as given, spaces included, and without
  // its label.
  AggiungiRigaEtichettaValorePrefisso(QStringLiteral("Tel."), QStringLiteral(" 0123 "),
                                      QStringLiteral("telefono"));
  PrefissoCampiStampa = true;
  AggiungiRigaEtichettaValorePrefisso(QStringLiteral("Tel."), QStringLiteral(" 0123 "),
                                      QStringLiteral("telefono"));
  // A blank value gets no "Fax" prefix but still adds an empty entry, which keeps the values in
  // step with the names.
  AggiungiRigaEtichettaValorePrefisso(QStringLiteral("Fax"), QStringLiteral("  "),
                                      QStringLiteral("fax"));
  AggiungiRigaEtichettaFlag(true, QStringLiteral("Rinnovo"));
  AggiungiRigaEtichettaFlag(false, QStringLiteral("Disdetta"));
  // The date is a count of days from 30 December 1899.
  AggiungiRigaEtichettaData(QStringLiteral("Inizio"), 45292.0);  // 1 January 2024
  // Six additions give six entries, each closed by a bar; the unticked flag is the empty one
  // between X and the date.
  EXPECT_EQ(ValoriPersonalizzati, QStringLiteral(" 0123 |Tel. 0123||X||01/01/2024|"));
  // Names are in capitals. The prefixed entries take theirs from the third argument, so "Tel." is
  // listed as TELEFONO, while flags and dates use their label.
  EXPECT_EQ(NomiPersonalizzati, QStringLiteral("TELEFONO|TELEFONO|FAX|RINNOVO|DISDETTA|INIZIO|"));
  EXPECT_EQ(ChiaveDati(QStringLiteral("4")), QStringLiteral("[CH4]"));
}

}  // namespace
}  // namespace qo
