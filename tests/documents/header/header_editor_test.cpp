#include "document_header/header_editor_window.h"

#include "documents/document_book_helpers.h"
#include "documents/store/document_numbering.h"
#include "document_header/header_store.h"
#include "document_header/party_binding.h"
#include "documents/header/header_fixture.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "registry/tables/lookup_tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {
namespace {

class EditorTestataTest : public test::TestataTest {
 protected:
  void SetUp() override {
    TestataTest::SetUp();
    TipoDocAttivo = TipoDocFattura;
    CaricaParamDocCorrente();
    AnnoDocAttivo = 2024;
    NumDocAttivo = 4;
    AzzeraChiaveDoc();
    AzzeraTestataDoc();
    ArchivioIntestatario = ArchivioClienti;
    RuoloIntestatario = QStringLiteral("Destinatario");
    Rec_TestFatt2v& t = TestataDocAttiva.REC;
    t.NumDoc = 4;
    t.NUM_FATT = 4;
    t.ALFN_FATT2 = QStringLiteral("04");
    t.NOMECLIFATT = 1;
    t.DGG = 3;
    t.DMM = 5;
    t.DAA = 2024;
    t.NomeDoc = QStringLiteral("Fattura");
    t.DestFattNom1 = QStringLiteral("Rossi Srl");
    t.DestFattInd = QStringLiteral("Via Roma 1");
    t.DestFattCit = QStringLiteral("Torino");
    t.Cap = QStringLiteral("10100");
    t.Prov = QStringLiteral("TO");
    t.PartitaIva = QStringLiteral("01234567897");
    t.ScontoPercAgg = 2.5;
    t.SPEVARIE = 12.3;
    t.SPEBOLLI = 2;
    t.IVAVARIE = 22;
    t.TrasportoDoc = 15;
    t.IVATRASP = 22;
    t.TpContributi_123 = 1;
    t.TipoDocForn2 = 11;
  }
  static TFormMfat1& F() { return FinestraTestata(); }
};

// The header through the window and back is the same header, and nothing is marked changed.
TEST_F(EditorTestataTest, MostraERegistraSenzaPerdite) {
  MostraTestata(false);
  const Rec_TestFatt2v prima = TestataDocAttiva.REC;
  EXPECT_EQ(F().Edit3->text(), QStringLiteral("Rossi Srl"));
  EXPECT_EQ(F().Edit2->text(), QStringLiteral("04"));
  EXPECT_EQ(F().Edit18->text(), QStringLiteral("12,30"));
  EXPECT_EQ(F().Label1->text(), QStringLiteral("N. progressivo 4"));
  RegistraTestata(true);
  EXPECT_FALSE(TestataCambiata(prima, TestataDocAttiva.REC));
  EXPECT_FALSE(DocModificatoOk);
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

// Changes typed in the window reach the header; the contribution of the Enasarco kind is kept
// negative and shown positive; a hidden discount field is emptied.
TEST_F(EditorTestataTest, RegistraLeModifiche) {
  MostraTestata(false);
  F().Mostrata = true;
  F().Edit3->setText(QStringLiteral("  Rossi Spa\t"));
  F().Edit7->setText(QStringLiteral("Deposito Nord"));
  F().Edit20->setText(QStringLiteral("4,00"));
  F().Edit29_Contr->setText(QStringLiteral("-4"));
  F().ComboBox_Contr->setCurrentIndex(2);
  F().Edit13->setText(QStringLiteral("5"));
  F().Edit13->hide();
  RegistraTestata(false);
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  EXPECT_EQ(t.DestFattNom1, QStringLiteral("Rossi Spa"));
  EXPECT_EQ(t.DestMercNom, QStringLiteral("Deposito Nord"));
  EXPECT_DOUBLE_EQ(t.SPEBOLLI, 4.0);
  EXPECT_FLOAT_EQ(t.PercContrb3, -4.0f);
  EXPECT_EQ(t.TpContributi_123, 3);
  EXPECT_DOUBLE_EQ(t.ScontoPerc1, 0.0);
  EXPECT_TRUE(DocModificatoOk);
  MostraTestata(false);
  EXPECT_DOUBLE_EQ(ConvertiReale(F().Edit29_Contr->text(), CodFormatoPerc), 4.0);
}

// An unreadable number: one message for the header, the field 0, the rest stored.
TEST_F(EditorTestataTest, NumeroIllegibile) {
  MostraTestata(false);
  F().Edit18->setText(QStringLiteral("dodici"));
  F().Edit20->setText(QStringLiteral("3"));
  RegistraTestata(false);
  EXPECT_DOUBLE_EQ(TestataDocAttiva.REC.SPEVARIE, 0.0);
  EXPECT_DOUBLE_EQ(TestataDocAttiva.REC.SPEBOLLI, 3.0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Dati numerici errati")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("nella testata doc")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("dodici")));
}

// A date outside the active year moves to its nearest end, told when asked.
TEST_F(EditorTestataTest, DataFuoriAnno) {
  struct Caso {
    QDate data;
    QDate attesa;
    bool avvisa;
  };
  for (const Caso& c : {Caso{QDate(2023, 12, 30), QDate(2024, 1, 1), true},
                        Caso{QDate(2025, 1, 2), QDate(2024, 12, 31), false}}) {
    SCOPED_TRACE(c.data.toString().toStdString());
    porta().messaggi.clear();
    MostraTestata(false);
    F().DateTimePicker1->setDate(c.data);
    RegistraTestata(c.avvisa);
    const Rec_TestFatt2v& t = TestataDocAttiva.REC;
    EXPECT_EQ(QDate(t.DAA, t.DMM, t.DGG), c.attesa);
    EXPECT_EQ(F().DateTimePicker1->date(), c.attesa);
    ASSERT_EQ(porta().messaggi.size(), c.avvisa ? 1u : 0u);
    if (c.avvisa)
      EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral(
          "La data del documento (30/12/2023) non rientra nell’anno contabile attivo (2024). La "
          "data del documento verrà sostituita con la data: 01/01/2024")));
  }
}

// The lock rule: posted documents, invoices sent by certified mail and transferred delivery
// notes are locked unless unlocked; an order's third box does not lock it, its second does.
TEST(DocumentoModificabile, RegolaDiBlocco) {
  struct Caso {
    const char* nome;
    int modifica, tipo;
    bool sbloccato;
    std::uint8_t stampato, totali;
    bool scaricato, trasferito, atteso;
  };
  const Caso casi[] = {
      {"libera", 0, 1, false, 8, 1, true, true, true},
      {"fattura_contabilizzata", 1, 1, false, 0, 0, true, false, false},
      {"sbloccata_da_modifica", 1, 1, true, 8, 0, true, false, true},
      {"fattura_pec", 1, 1, false, 8, 0, false, false, false},
      {"fattura_acquisto_pec", 1, 5, false, 8, 0, false, false, true},
      {"totali_bloccati", 1, 4, false, 0, 1, false, false, false},
      {"ddt_trasferito", 1, 2, false, 0, 0, false, true, false},
      {"ordine_confermato", 1, 3, false, 0, 0, false, true, true},
      {"ordine_trasferito", 1, 3, false, 0, 0, true, false, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(DocumentoModificabile(c.modifica, c.sbloccato, c.tipo, c.stampato, c.totali,
                                    c.scaricato, c.trasferito),
              c.atteso);
  }
}

// A posted invoice opens read-only; "Modifica" unlocks it, unless the type always locks.
TEST_F(EditorTestataTest, ContabilizzataSoloLetturaFinoAModifica) {
  ParametriTipo(TipoDocFattura, [] { ModificaTrasferiti = 1; });
  TestataDocAttiva.REC.ScaricatoMag = 1;
  MostraTestata(false);
  CalcolaDocModificabile();
  EXPECT_FALSE(DocModificabileOk);
  EXPECT_TRUE(F().Edit18->isReadOnly());
  EXPECT_FALSE(F().CheckBox6->isHidden());
  EXPECT_FALSE(F().CheckBox2->isEnabled());
  F().CheckBox6->click();
  EXPECT_TRUE(DocModificabileOk);
  EXPECT_TRUE(ModificaSbloccataOk);
  EXPECT_FALSE(F().Edit18->isReadOnly());
  EXPECT_TRUE(F().CheckBox2->isEnabled());

  ModificaSbloccataOk = false;
  ParametriTipo(TipoDocFattura, [] { ModificaTrasferiti = 2; });
  MostraTestata(false);
  EXPECT_TRUE(F().CheckBox6->isHidden());
  EXPECT_FALSE(DocModificabileOk);
}

// The stamp expense that the e-invoice window computes reaches the header's field, as an
// amount (blank for zero), only while the window holds the current header.
TEST_F(EditorTestataTest, SpeseBolliNelCampoSoloATestataMostrata) {
  MostraTestata(false);
  ASSERT_TRUE(F().Riempita);
  F().MostraSpeseBolli(2.5);
  EXPECT_EQ(F().Edit20->text(), QStringLiteral("2,50"));
  F().MostraSpeseBolli(0);
  EXPECT_EQ(F().Edit20->text(), QString());
  F().MostraSpeseBolli(2);
  F().Riempita = false;
  F().MostraSpeseBolli(16);
  EXPECT_EQ(F().Edit20->text(), QStringLiteral("2,00"));
}

// The caption: the document text with the destination (not "IDEM"), " [modific.]" and
// "Annulla" while changed, "Chiudi" otherwise; the series letter after a numeric number.
TEST_F(EditorTestataTest, TitoloEDescrizione) {
  NumBollettari[2] = 3;
  ImpostaBollettario(2);
  TestataDocAttiva.REC.DestMercNom = QStringLiteral("IDEM");
  MostraTestata(false);
  EXPECT_EQ(ComponiDescrizioneDoc(), QStringLiteral("04/C del 03/05/2024"));
  EXPECT_EQ(F().windowTitle(),
            QStringLiteral("Dati testata Fattura 04/C del 03/05/2024 di Rossi Srl"));
  EXPECT_EQ(F().BitBtn1->text(), QStringLiteral("Chiudi"));
  F().Edit7->setText(QStringLiteral("Cantiere 3"));
  SegnaDettaglioModificato(true);
  AggiornaTitoloTestata();
  EXPECT_EQ(F().windowTitle(), QStringLiteral("Dati testata Fattura 04/C del 03/05/2024 di Rossi "
                                              "Srl (Dest. Cantiere 3) [modific.]"));
  EXPECT_EQ(F().BitBtn1->text(), QStringLiteral("Annulla"));
  EXPECT_EQ(
      DescrizioneDoc(QStringLiteral("A12"), QStringLiteral("/C"), QStringLiteral("01/01/2024")),
      QStringLiteral("A12 del 01/01/2024"));
}

// Each button adds its exit code; "e continua" on a read-only document does nothing.
TEST_F(EditorTestataTest, CodiciDiUscita) {
  const std::pair<const char*, int> pulsanti[] = {{"BitBtn3_Salva", 10}, {"BitBtn2", 2},
                                                  {"Button_FtPa", 3},    {"BitBtn4", 30},
                                                  {"BitBtn1", -10},      {"BitBtn3_SalvaCont", 10}};
  for (const auto& [nome, codice] : pulsanti) {
    SCOPED_TRACE(nome);
    MostraTestata(false);
    PassoRipresa = 0;
    const QString pulsante = QString::fromLatin1(nome);
    porta().gestori[QStringLiteral("FormMfat1")] = [pulsante](QDialog& d) {
      EXPECT_TRUE(static_cast<TFormMfat1&>(d).Mostrata);
      test::Clicca(d, pulsante);
    };
    int passo = 1;
    ApriTestataDocumento(passo);
    EXPECT_EQ(passo, 1 + codice);
    EXPECT_EQ(PassoRipresa, codice == 10 && pulsante.endsWith(QStringLiteral("Cont")) ? 1 : 0);
    EXPECT_FALSE(F().Mostrata);
  }
  // Read-only: "e continua" leaves the window open; closing it by other means is -10.
  TestataDocAttiva.REC.ScaricatoMag = 1;
  PassoRipresa = 0;
  MostraTestata(false);
  porta().gestori[QStringLiteral("FormMfat1")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn3_SalvaCont"));
    EXPECT_EQ(static_cast<TFormMfat1&>(d).CodiceUscita, 0);
    d.close();
  };
  int passo = 1;
  ApriTestataDocumento(passo);
  EXPECT_EQ(passo, -9);
  EXPECT_EQ(PassoRipresa, 0);
}

// A credit note: the document takes the type's return title and the flag.
TEST_F(EditorTestataTest, NotaDiCredito) {
  MostraTestata(false);
  ASSERT_FALSE(F().CheckBox5_NcReso->isHidden());
  F().Mostrata = true;
  F().CheckBox5_NcReso->click();
  EXPECT_EQ(F().Edit1_NomeDoc->text(), TitoloDocReso());
  EXPECT_TRUE(TestataDocAttiva.REC.NotaCreditoOk);
  RegistraTestata(false);
  EXPECT_TRUE(TestataDocAttiva.REC.NotaCreditoOk);
  EXPECT_EQ(ColoreRigheDoc, 16567778);
  // Purchase DdT have no credit note box and show a destination holding "|" empty, which the
  // store keeps.
  TipoDocAttivo = TipoDocDdtAcquisto;
  TestataDocAttiva.REC.NotaCreditoOk = false;
  TestataDocAttiva.REC.DestMercNom = QStringLiteral("dati|interni|");
  MostraTestata(false);
  EXPECT_TRUE(F().CheckBox5_NcReso->isHidden());
  EXPECT_TRUE(F().Edit7->text().isEmpty());
  RegistraTestata(false);
  EXPECT_EQ(TestataDocAttiva.REC.DestMercNom, QStringLiteral("dati|interni|"));
}

// A deferred invoice keeps its kind when its header is stored; a header without one takes the
// immediate kind.
TEST_F(EditorTestataTest, TipoFatturaConservato) {
  TestataDocAttiva.REC.TipoDocForn2 = 10;
  MostraTestata(false);
  RegistraTestata(false);
  EXPECT_EQ(TestataDocAttiva.REC.TipoDocForn2, 10);
  TestataDocAttiva.REC.TipoDocForn2 = 0;
  MostraTestata(false);
  RegistraTestata(false);
  EXPECT_EQ(TestataDocAttiva.REC.TipoDocForn2, 11);
}

// The state boxes open the status panel while the window shows; the new byte is stored.
TEST_F(EditorTestataTest, PannelloDiStatoDallaTestata) {
  ParametriTipo(TipoDocFattura, [] { ModificaTrasferiti = 1; });
  TestataDocAttiva.REC.StampatoDoc3 = 1;
  MostraTestata(false);
  EXPECT_EQ(F().Label_c1->text(), QStringLiteral("Stato (st)"));
  EXPECT_EQ(F().CheckBox2->text(), QStringLiteral("Contabilizzata"));
  F().Mostrata = true;
  F().CheckBox6->click();
  porta().gestori[QStringLiteral("TFormScaric")] = [](QDialog& d) {
    test::Controllo<QCheckBox>(d, QStringLiteral("CheckBox3"))->setChecked(true);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  F().CheckBox1->click();
  EXPECT_TRUE(F().CheckBox1->isChecked());
  EXPECT_EQ(F().Label_c1->text(), QStringLiteral("Stato (st @)"));
  RegistraTestata(false);
  EXPECT_EQ(TestataDocAttiva.REC.StampatoDoc3, 5);
}

// A new document like an earlier one (same party, number and date) is reported when stored;
// "Controlla" answers when there is none.
TEST_F(EditorTestataTest, DuplicatiDelDocumento) {
  ParametriTipo(TipoDocFattura, [] {
    ControlloDuplicati = true;
    CriterioDuplicati = 2;
  });
  MostraTestata(false);
  test::Clicca(F(), QStringLiteral("Button_Ctrl"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("Nessuna duplicazione del documento è stata trovata")));

  test::ScriviDocumentoLibro(2, test::ChiaveInUso(1, 2, CodificaData31(3, 5, 2024)),
                             TestataDocAttiva.REC);
  porta().messaggi.clear();
  NuovoDocumento = true;
  RegistraTestata(false);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("Documento simile presente con il N. progressivo 2")));
}

// Which areas a type shows.
TEST_F(EditorTestataTest, AreePerTipo) {
  struct Caso {
    int tipo;
    bool nota, destinazione;
  };
  for (const Caso& c : {Caso{1, true, true}, Caso{2, false, true}, Caso{4, false, true},
                        Caso{5, true, false}, Caso{7, false, true}}) {
    SCOPED_TRACE(c.tipo);
    TipoDocAttivo = c.tipo;
    MostraTestata(false);
    EXPECT_EQ(!F().CheckBox5_NcReso->isHidden(), c.nota);
    EXPECT_EQ(!F().Edit7->isHidden(), c.destinazione);
    EXPECT_TRUE(F().RadioGroup1->isHidden());
  }
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// A cost label renamed by a double click is kept with the labels of the sales documents once
// the editor closes; the CONAI exemption's label is not kept.
TEST_F(EditorTestataTest, EtichettaSpesaRinominata) {
  MostraTestata(false);
  EtichetteSpeseTestata();
  porta().gestori[QStringLiteral("TFormLeggiStr")] = [](QDialog& d) {
    test::Scrivi(d, QStringLiteral("Edit1"), QStringLiteral("Imballo"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("FormMfat1")] = [](QDialog& d) {
    RinominaEtichettaSpesa(1);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  int passo = 1;
  ApriTestataDocumento(passo);
  EXPECT_EQ(FinestraTestata().Label14_Spese->text(), QStringLiteral("Imballo"));
  EtichetteSpeseVendite.clear();
  LoadMulti();
  EXPECT_TRUE(EtichetteSpeseVendite.contains(QStringLiteral("|Imballo|")))
      << EtichetteSpeseVendite.toStdString();
}

// The work phases by the type's setting: type, phase and the label with their descriptions.
TEST_F(EditorTestataTest, FasiDiLavorazione) {
  ParametriTipo(TipoDocFattura, [] { FasiLavorazione = 1; });
  ASSERT_TRUE(platform::SalvaRigheTesto(PercorsoTabella(NomeTabellaFasi(-1)),
                                        {QStringLiteral("2"), QStringLiteral("Montaggio")}));
  ASSERT_TRUE(
      platform::SalvaRigheTesto(PercorsoTabella(NomeTabellaFasi(2)),
                                {QStringLiteral("5"), QStringLiteral("Collaudo // finale")}));
  TestataDocAttiva.REC.TipoLavDoc = 2;
  TestataDocAttiva.REC.NumFaseDoc = 5;
  TestataDocAttiva.REC.FaseDocFineOk = true;
  MostraTestata(false);
  EXPECT_FALSE(F().Edit32b->isHidden());
  EXPECT_EQ(F().Label12a->text(), QStringLiteral("Tipo"));
  EXPECT_EQ(F().Label_Fasi->text(), QStringLiteral("Montaggio - Collaudo <<< CONCLUSE >>>"));
  RegistraTestata(false);
  EXPECT_EQ(TestataDocAttiva.REC.TipoLavDoc, 2);
  EXPECT_EQ(TestataDocAttiva.REC.NumFaseDoc, 5);

  ParametriTipo(TipoDocFattura, [] { FasiLavorazione = 3; });
  MostraTestata(false);
  EXPECT_TRUE(F().Edit32a->isHidden());
  EXPECT_EQ(F().Label12a->text(), QStringLiteral("Prov. Agente liquidata"));
}

// A VAT number or tax code that does not check out is told on leaving the field; a foreign
// party's is not.
TEST_F(EditorTestataTest, PartitaIvaECodiceFiscaleControllati) {
  MostraTestata(false);
  F().Edit_Piva->setText(QStringLiteral("01234567890"));
  F().Edit_PivaExit();
  F().Edit_CF->setText(QStringLiteral("RSSMRA80A01"));
  F().Edit_CFExit();
  F().Edit_CF->setText(QStringLiteral("01234567897"));
  F().Edit_CFExit();
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Partita IVA errata")));
  EXPECT_TRUE(porta().messaggi[1].testo.contains(QStringLiteral("Codice Fiscale errato")));
}

// A mandatory question left blank: its value cell in the mandatory colour, its name red.
TEST_F(EditorTestataTest, ObbligatorioInEvidenza) {
  AvvisaDatoAggiuntivo[1] = true;
  TestataDocAttiva.REC.DOMANDE3[1] = QStringLiteral("CIG");
  TestataDocAttiva.REC.DOMANDE3[2] = QStringLiteral("Note");
  MostraTestata(false);
  const platform::Griglia& g = *F().StringGrid1;
  EXPECT_EQ(g.AspettoDi(0, 0).testo, QColor(0xFF, 0, 0));
  EXPECT_EQ(g.AspettoDi(1, 0).sfondo, QColor(0xFF, 0xC0, 0xC0));
  EXPECT_EQ(g.AspettoDi(0, 1).testo, QColor(0x80, 0, 0));
}

}  // namespace
}  // namespace qo
