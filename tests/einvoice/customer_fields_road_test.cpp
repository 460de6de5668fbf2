// The customer's e-invoice fields from the rows a person types them in, in the record editor of a
// fresh data folder, to the elements of the invoice's file: each row carries the label of the
// field it stores, and each value reaches the element the fields' names promise. The default
// customers' structure has "Rappresentante Fiscale -Paese" followed by "Pagamento FE": there
// the representative's block is empty and the payment code goes where it belongs.

#include "document_header/einvoice_editor_record.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/window/document_xml_services.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "registry/record_editor_fixture.h"
#include "registry/structure/structure_change.h"
#include "registry/tables/lookup_tables.h"
#include "support/ui_helpers.h"
#include "writer_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;

class CampiFatturaCliente : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    DirFattureElettroniche = Percorso("FattureXml");
    ASSERT_TRUE(QDir().mkpath(DirFattureElettroniche));
    VersioneFatturaPa = 2;
    DatiMittenteFE = test::AziendaDiProva();
    XmlMessaggioOkOk = false;
    XmlTipoAnteprima = 5;  // "Nessuna anteprima"
    TipoDocAttivo = TipoDocFattura;
    // The customer's payment code goes to the payment method through the type's default
    // "Pagamento Modalità", which names the customer's field.
    RispostaDatoFE[8] = QStringLiteral("[Pagamento FE]");
    RispostaDatoFE[1] = QStringLiteral("2,00");  // "Imposta di bollo"
    // The stamp duty: the type's threshold; the stamp's VAT code -15 is "N1" in the articles'
    // VAT table.
    BolloFEOk = true;
    SogliaBolloFE = 77.47;
    BolloACliente = false;
    IvaSpeseBolliIniz = -15;
    const int iva = NumCampoAttivo(ArchivioArticoli, 5);
    ASSERT_GT(iva, 0);
    ArchivioArticoli->DatiCampi[iva].NFTAB = QStringLiteral("AliquoteIva");
    QString codice;
    FormattaNumero(CodFormatoIva, false, codice, -15.0);
    QFile tabella(PercorsoTabella(QStringLiteral("AliquoteIva")));
    ASSERT_TRUE(tabella.open(QIODevice::WriteOnly));
    tabella.write((codice.trimmed() + QStringLiteral("\r\nN1 Escluse art. 15 DPR 633/72\r\n")).toLatin1());
  }

  // The field's name a row shows, without the mark "* " of a field checked for duplicates.
  static QString Etichetta(const TFormInser& f, int riga) {
    const QString testo = f.StringGridk2->Cella(1, riga);
    return (testo.startsWith(QStringLiteral("* ")) ? testo.mid(2) : testo).trimmed();
  }
  // Types a value in the row whose label is the text, as a person finds it.
  static void DigitaNellaRiga(TFormInser& f, const QString& etichetta, const QString& valore) {
    int riga = -1;
    for (int r = 0; r < f.StringGridk2->rowCount(); ++r)
      if (Etichetta(f, r) == etichetta) riga = r;
    ASSERT_GE(riga, 0) << "nessuna riga " << etichetta.toStdString();
    f.StringGridk2->setCurrentCell(riga, 2);
    f.StringGridk2->ImpostaCella(2, riga, valore);
    ConvalidaRiga(f, riga, false, true, true);
  }

  // An invoice to the customer just saved (internal code codice): its header as the document
  // editor fills it, two rows at 22% of 150,50 and its due date.
  static void FatturaAlCliente(int codice) {
    Documento& doc = DocumentoAttivo();
    doc = test::FatturaDiProva();
    Rec_TestFatt2v& t = doc.Testata.REC;
    t.NOMECLIFATT = codice;
    t.DestFattNom1 = QStringLiteral("Weber Hans");
    t.DestFattNom2.clear();
    t.PartitaIva = QStringLiteral("DE123456789");
    t.CodiceFisc.clear();
    t.DestFattInd = QStringLiteral("Hauptstrasse 1");
    t.DestFattCit = QStringLiteral("Berlin");
    t.Cap = QStringLiteral("10115");
    t.Prov.clear();
    t.NomeDoc = QStringLiteral("Fattura");
    for (const auto& [descrizione, prezzo] : {std::pair{"Consulenza", 100.0}, std::pair{"Trasferta", 50.5}}) {
      Rec_DettFatt2v r;
      r.DSCR = QString::fromUtf8(descrizione);
      r.CodArt = QStringLiteral("ART");
      r.QTA1 = 1;
      r.PRZ = prezzo;
      r.IVA3 = 22;
      r.UM3 = QStringLiteral("pz");
      doc.Righe.Accoda(r);
    }
    CalcolaTotaliDocumento();
    t.sScadDoc = QStringLiteral("1|31/05/2024|183,61|");
    // The rows editor's one instalment follows the document's total.
    ServiziFinestraFEInstallati().ScadenzeDelTotale = [](const Rec_TestFatt2v&, double totale) {
      return QStringLiteral("1|31/05/2024|") + FormattaNumero(CodFormatoImporti, false, totale) +
             QLatin1Char('|');
    };
  }

  // Opens the e-invoice window on the current invoice, creates the file and closes; the XML.
  QByteArray CreaXml() {
    porta().gestori["FormDocXml"] = [](QDialog& f) {
      Clicca(f, "BitBtn1_CreaXml");
      Clicca(f, "BitBtn2");
    };
    EXPECT_TRUE(ApriDocXml(DocumentoAttivo(), DatiFatturaElettronicaAttivi, 0))
        << ErroriDocXml.join('\n').toStdString();
    percorso_ = DirFattureElettroniche + QLatin1Char('/') + TestataDocAttiva.REC.nf_Xml + QStringLiteral(".xml");
    QFile f(percorso_);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso_.toStdString();
    return f.readAll();
  }
  QString percorso_;
};

TEST_F(CampiFatturaCliente, OgniCampoDallaRigaDellEditorAllElementoDelFile) {
  QO_SALTA_SENZA_ORACOLI();
  RecArchivio* a = ArchivioClienti;
  // The structure as the structure editor makes it for a customer with a permanent
  // establishment and a fiscal representative: "Stabile Organizzazione -Indirizzo" brought in
  // with four fields of its own after it, and four after "Rappresentante Fiscale -Paese".
  const int paese = NumCampoAttivo(a, 65);
  ASSERT_GT(paese, 0);
  const char* rappresentante[] = {"Rappr. Fiscale -Partita IVA", "Rappr. Fiscale -Denominazione",
                                  "Rappr. Fiscale -Nome", "Rappr. Fiscale -Cognome"};
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(AggiornaStrutturaArchivio(a, AggiungiCampo, paese + 1 + i, i == 0 ? 30 : 60,
                                          QString::fromUtf8(rappresentante[i])));
  const char* stabile[] = {"Stabile Organizzazione -Indirizzo", "Stab. Org. -CAP", "Stab. Org. -Comune",
                           "Stab. Org. -Provincia", "Stab. Org. -Nazione"};
  const int lunghezze[] = {60, 5, 60, 2, 2};
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(AggiornaStrutturaArchivio(a, AggiungiCampo, a->Arita + 1, lunghezze[i],
                                          QString::fromUtf8(stabile[i])));
  ASSERT_EQ(NumCampoAttivo(a, 64), a->Arita - 4);
  ASSERT_EQ(NumCampoAttivo(a, 65), paese);
  ASSERT_EQ(NumCampoAttivo(a, 66), paese + 5);
  porta().messaggi.clear();

  // The person types the customer: every row shows the name of the field it stores.
  AllaFinestra([&](TFormInser& f) {
    for (int p = 1; p <= a->Arita; ++p) {
      const int riga = f.RigaPosizione(p);
      if (riga >= 0)
        EXPECT_EQ(Etichetta(f, riga), LeggiNomeCampo(a, p).trimmed()) << p;
    }
    const std::pair<const char*, const char*> valori[] = {
        {"Ragione Sociale", "Weber Hans"},
        {"Persona Fisica (S/N)", "s"},
        {"Prefisso fiscale paese (IT)", "de"},
        {"Titolo Onorifico", "Dott."},
        {"Numero codice EORI", "DE1234567890123"},
        {"Codice Ufficio o SdI", "XXXXXXX"},
        {"PEC", "fatture@pec.weber.example"},
        {"Stabile Organizzazione -Indirizzo", "Via Roma 10"},
        {"Stab. Org. -CAP", "20121"},
        {"Stab. Org. -Comune", "Milano"},
        {"Stab. Org. -Provincia", "MI"},
        {"Stab. Org. -Nazione", "IT"},
        {"Rappresentante Fiscale -Paese", "IT"},
        {"Rappr. Fiscale -Partita IVA", "01234560157"},
        {"Rappr. Fiscale -Denominazione", "Rappresentanze Srl"},
        {"Pagamento FE", "MP08"},
        {"Addebitare importo bollo (S/N)", "S"},
    };
    for (const auto& [etichetta, valore] : valori)
      DigitaNellaRiga(f, QString::fromUtf8(etichetta), QString::fromUtf8(valore));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  InserisciAnagrafica(a, false, true, nullptr, false, false);
  ASSERT_NE(a->PE, nullptr);
  FatturaAlCliente(a->PE->CodiceInt);

  const QByteArray xml = CreaXml();
  EXPECT_EQ(test::ErroriValidatoreFatturaPA(percorso_), QString());
  const auto valore = [&](const char* xpath) { return test::ValoreXPath(xml, xpath); };
  // 49 "Persona Fisica (S/N)": name and surname, no denomination.
  EXPECT_EQ(valore("//CessionarioCommittente/DatiAnagrafici/Anagrafica/Cognome"), "Weber");
  EXPECT_EQ(valore("//CessionarioCommittente/DatiAnagrafici/Anagrafica/Nome"), "Hans");
  EXPECT_TRUE(test::ValoriXPath(xml, "//CessionarioCommittente/DatiAnagrafici/Anagrafica/Denominazione").isEmpty());
  // 50 "Prefisso fiscale paese (IT)": the customer's country, so a foreign seat.
  EXPECT_EQ(valore("//CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdPaese"), "DE");
  EXPECT_EQ(valore("//CessionarioCommittente/Sede/Nazione"), "DE");
  EXPECT_EQ(valore("//CessionarioCommittente/Sede/CAP"), "00000");
  // 51, 52.
  EXPECT_EQ(valore("//CessionarioCommittente/DatiAnagrafici/Anagrafica/Titolo"), "Dott.");
  EXPECT_EQ(valore("//CessionarioCommittente/DatiAnagrafici/Anagrafica/CodEORI"), "DE1234567890123");
  // 53 and 57 left empty: a private party's recipient code.
  EXPECT_EQ(valore("//DatiTrasmissione/CodiceDestinatario"), "XXXXXXX");
  EXPECT_EQ(valore("//DatiTrasmissione/FormatoTrasmissione"), "FPR12");
  // 58.
  EXPECT_EQ(valore("//DatiTrasmissione/PECDestinatario"), "fatture@pec.weber.example");
  // 64 and its four fields.
  EXPECT_EQ(valore("//CessionarioCommittente/StabileOrganizzazione/Indirizzo"), "Via Roma 10");
  EXPECT_EQ(valore("//CessionarioCommittente/StabileOrganizzazione/CAP"), "20121");
  EXPECT_EQ(valore("//CessionarioCommittente/StabileOrganizzazione/Comune"), "Milano");
  EXPECT_EQ(valore("//CessionarioCommittente/StabileOrganizzazione/Provincia"), "MI");
  EXPECT_EQ(valore("//CessionarioCommittente/StabileOrganizzazione/Nazione"), "IT");
  // 65 and its four fields.
  EXPECT_EQ(valore("//CessionarioCommittente/RappresentanteFiscale/IdFiscaleIVA/IdPaese"), "IT");
  EXPECT_EQ(valore("//CessionarioCommittente/RappresentanteFiscale/IdFiscaleIVA/IdCodice"), "01234560157");
  EXPECT_EQ(valore("//CessionarioCommittente/RappresentanteFiscale/Denominazione"), "Rappresentanze Srl");
  // 66 "Pagamento FE": the payment method.
  EXPECT_EQ(test::ValoriXPath(xml, "//DettaglioPagamento/ModalitaPagamento"), QStringList{"MP08"});
  // 70: the stamp charged to the customer: 150,50 + 33,11 + 2,00, paid whole.
  EXPECT_EQ(valore("//DatiBollo/ImportoBollo"), "2.00");
  EXPECT_EQ(valore("//ImportoTotaleDocumento"), "185.61");
  EXPECT_EQ(test::ValoriXPath(xml, "//DettaglioPagamento/ImportoPagamento"), QStringList{"185.61"});
}

// The default structure, as a fresh data folder has it: the payment code typed in "Pagamento FE"
// stays a payment code; the fields after "Rappresentante Fiscale -Paese" are not a
// representative, and no representative block is written.
TEST_F(CampiFatturaCliente, NellaStrutturaPredefinitaIlCodiceDiPagamentoNonDiventaUnRappresentante) {
  QO_SALTA_SENZA_ORACOLI();
  RecArchivio* a = ArchivioClienti;
  ASSERT_EQ(NumCampoAttivo(a, 66), NumCampoAttivo(a, 65) + 1);
  AllaFinestra([&](TFormInser& f) {
    DigitaNellaRiga(f, QStringLiteral("Ragione Sociale"), QStringLiteral("Weber Hans"));
    DigitaNellaRiga(f, QStringLiteral("Persona Fisica (S/N)"), QStringLiteral("S"));
    DigitaNellaRiga(f, QStringLiteral("Prefisso fiscale paese (IT)"), QStringLiteral("DE"));
    DigitaNellaRiga(f, QStringLiteral("Codice Ufficio o SdI"), QStringLiteral("XXXXXXX"));
    DigitaNellaRiga(f, QStringLiteral("Pagamento FE"), QStringLiteral("MP05"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  InserisciAnagrafica(a, false, true, nullptr, false, false);
  ASSERT_NE(a->PE, nullptr);
  FatturaAlCliente(a->PE->CodiceInt);
  const QByteArray xml = CreaXml();
  EXPECT_EQ(test::ErroriValidatoreFatturaPA(percorso_), QString());
  EXPECT_FALSE(ErroriDocXml.join('\n').contains(QStringLiteral("Partita IVA errata"))) << ErroriDocXml.join('\n').toStdString();
  EXPECT_TRUE(test::ValoriXPath(xml, "//CessionarioCommittente/RappresentanteFiscale").isEmpty());
  EXPECT_EQ(test::ValoriXPath(xml, "//DettaglioPagamento/ModalitaPagamento"), QStringList{"MP05"});
  EXPECT_FALSE(DatiFatturaElettronicaAttivi.CheckBox_144_RapprIt);
}

// A representative whose identifier is not one (a payment code typed in its field) is refused
// when the window takes the customer's data, with a message that names the customer's fields.
TEST_F(CampiFatturaCliente, UnRappresentanteCheNonEUnIdentificativoSiRifiutaNominandoIlCampo) {
  RecArchivio* a = ArchivioClienti;
  const int paese = NumCampoAttivo(a, 65);
  const char* rappresentante[] = {"Rappr. Fiscale -Partita IVA", "Rappr. Fiscale -Denominazione",
                                  "Rappr. Fiscale -Nome", "Rappr. Fiscale -Cognome"};
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(AggiornaStrutturaArchivio(a, AggiungiCampo, paese + 1 + i, 30,
                                          QString::fromUtf8(rappresentante[i])));
  porta().messaggi.clear();
  AllaFinestra([&](TFormInser& f) {
    DigitaNellaRiga(f, QStringLiteral("Ragione Sociale"), QStringLiteral("Bianchi Srl"));
    DigitaNellaRiga(f, QStringLiteral("Rappresentante Fiscale -Paese"), QStringLiteral("IT"));
    DigitaNellaRiga(f, QStringLiteral("Rappr. Fiscale -Partita IVA"), QStringLiteral("MP05"));
    Clicca(f, QStringLiteral("BitBtn1"));
  });
  InserisciAnagrafica(a, false, true, nullptr, false, false);
  ASSERT_NE(a->PE, nullptr);
  FatturaAlCliente(a->PE->CodiceInt);
  porta().messaggi.clear();
  porta().gestori["FormDocXml"] = [](QDialog& f) { Clicca(f, "BitBtn2"); };
  ApriDocXml(DocumentoAttivo(), DatiFatturaElettronicaAttivi, 0);
  EXPECT_TRUE(DatiFatturaElettronicaAttivi.Ed_14412_Iva.isEmpty());
  EXPECT_FALSE(DatiFatturaElettronicaAttivi.CheckBox_144_RapprIt);
  const QString testi = porta().testiMostrati().join('\n');
  EXPECT_TRUE(testi.contains(QStringLiteral(
      "nell'anagrafica del Cliente il campo \"Rappresentante Fiscale -Paese\" deve contenere il codice del "
      "paese (2 lettere) e il campo \"Rappr. Fiscale -Partita IVA\" l'identificativo fiscale (trovati "
      "\"IT\" e \"MP05\")")))
      << testi.toStdString();
}

}  // namespace
}  // namespace qo
