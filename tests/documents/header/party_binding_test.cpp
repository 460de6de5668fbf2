#include "document_header/party_binding.h"

#include "documents/store/destination_payment_tables.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_numbering.h"
#include "document_header/number_chooser.h"
#include "document_header/recipient_code_window.h"
#include "documents/header/header_fixture.h"
#include "registry/archive/archive_load.h"
#include "platform/radio_group.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {
namespace {

namespace C = CampoIntestatario;

class IntestatarioTest : public test::TestataTest {
 protected:
  void SetUp() override {
    TestataTest::SetUp();
    verdi_ = AggiungiElemento(ArchivioClienti, {{C::Nome1, QStringLiteral("Verdi")},
                                                {C::Nome2, QStringLiteral("Giorgio")},
                                                {C::Indirizzo, QStringLiteral("Via Po 3")},
                                                {C::Citta, QStringLiteral("Torino")},
                                                {C::Provincia, QStringLiteral("TO")},
                                                {C::Cap, QStringLiteral("10100")},
                                                {C::Codice, QStringLiteral("42")},
                                                {C::PartitaIva, QStringLiteral("01234567897")},
                                                {C::CodiceScadenze, QStringLiteral("12103")},
                                                {C::Sconto, QStringLiteral("9+5")},
                                                {C::CategoriaA, QStringLiteral("3")},
                                                {C::DestNome, QStringLiteral("Magazzino Verdi")},
                                                {C::FatturaElettronica, QStringLiteral("No")},
                                                {C::SplitPayment, QStringLiteral("Si")},
                                                {C::Fido, QStringLiteral("1.500,00")}});
    bianchi_ = AggiungiElemento(ArchivioClienti, {{C::Nome1, QStringLiteral("Bianchi")},
                                                  {C::Codice, QStringLiteral("43")},
                                                  {C::CodiceScadenze, QStringLiteral("A12")},
                                                  {C::FatturaElettronica, QStringLiteral("Si")},
                                                  {C::Fatturato, QStringLiteral("100")}});
    Nuovo(TipoDocFattura);
  }

  // A new document of the type: no party yet, the type's parameters saved as they stand.
  void Nuovo(int tipo) {
    TipoDocAttivo = tipo;
    AnnoDocAttivo = 2024;
    NumDocAttivo = 1;
    AzzeraChiaveDoc();
    AzzeraTestataDoc();
    ArchivioIntestatario = DocDiVendita() ? ArchivioClienti : ArchivioFornitori;
    RuoloIntestatario = QStringLiteral("Destinatario");
  }
  // The party chosen through its code.
  void PerCodice(const QString& codice, bool ripeti = false) {
    porta().gestori[QStringLiteral("TFormScCodInt")] = [codice, ripeti](QDialog& d) {
      auto& f = static_cast<TFormScCodInt&>(d);
      f.Edit1->setText(codice);
      if (ripeti) f.RadioGroup1->Pulsante(1)->click();
      emit f.Edit1->returnPressed();
    };
  }
  bool Lega(bool& nuovo) {
    return CaricaDatiIntestatario(ArchivioIntestatario, nuovo, false, true);
  }

  int verdi_ = 0;
  int bianchi_ = 0;
};

// Through the code window: split payment from the party, the electronic invoice as the type
// leaves it open and the party says, the due-date code, the header discounts of a type that
// uses them, the categories, the destination and the values kept for the editor.
TEST_F(IntestatarioTest, TestataDaAnagraficaPerCodice) {
  ParametriTipo(TipoDocFattura, [] {
    CercaClienteCodice = true;
    DocumentoElettronicoIniz = 0;
    TipoScontoDettaglio = 1;
    SpeseBolliIniz = 2.0;
    NomeDocumento = QStringLiteral("Fattura accompagnatoria");
  });
  PerCodice(QStringLiteral("42"));
  bool nuovo = false;
  ASSERT_TRUE(Lega(nuovo));
  EXPECT_TRUE(nuovo);
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  EXPECT_EQ(t.NOMECLIFATT, verdi_);
  EXPECT_EQ(ChiaveDocAttiva.REC.NOMECLIFATT, verdi_);
  EXPECT_EQ(t.DestFattNom1, QStringLiteral("Verdi"));
  EXPECT_EQ(t.DestFattCit, QStringLiteral("Torino"));
  EXPECT_EQ(t.Cap, QStringLiteral("10100"));
  EXPECT_EQ(t.PartitaIva, QStringLiteral("01234567897"));
  EXPECT_TRUE(t.SplitPaymentOk);
  EXPECT_FALSE(t.FatturaPaOk);
  EXPECT_EQ(t.COPASC9, 12103);
  EXPECT_DOUBLE_EQ(t.ScontoPerc1, 9.0);
  EXPECT_EQ(t.SCONTO2PERC, 5);
  EXPECT_EQ(t.CodCli1, 3);
  EXPECT_EQ(t.DestMercNom, QStringLiteral("Magazzino Verdi"));
  EXPECT_DOUBLE_EQ(t.SPEBOLLI, 2.0);
  EXPECT_EQ(t.NomeDoc, QStringLiteral("Fattura accompagnatoria"));
  EXPECT_TRUE(t.NuovoCli);
  EXPECT_EQ(t.DGG, 3);
  EXPECT_EQ(t.DAA, 2024);
  EXPECT_DOUBLE_EQ(FidoIntestatario, 1500.0);
  EXPECT_FALSE(RipetiDocPrecedenteOk);
}

// A due-date code that is no number is "none" (300); a type on the articles' discounts takes
// none of the party's; "Si   (sempre)" makes every document electronic.
TEST_F(IntestatarioTest, CodiceScadenzeErratoEScontiDegliArticoli) {
  ParametriTipo(TipoDocFattura, [] {
    CercaClienteCodice = true;
    TipoScontoDettaglio = 2;
    DocumentoElettronicoIniz = 1;
  });
  PerCodice(QStringLiteral("43"), true);
  bool nuovo = false;
  ASSERT_TRUE(Lega(nuovo));
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  EXPECT_EQ(t.COPASC9, 300);
  EXPECT_DOUBLE_EQ(t.ScontoPerc1, 0.0);
  EXPECT_EQ(t.SCONTO2PERC, 0);
  EXPECT_TRUE(t.FatturaPaOk);
  EXPECT_FALSE(t.NuovoCli);
  EXPECT_TRUE(RipetiDocPrecedenteOk);

  // With "No (fisso)" never.
  ParametriTipo(TipoDocFattura, [] {
    CercaClienteCodice = true;
    DocumentoElettronicoIniz = 2;
  });
  Nuovo(TipoDocFattura);
  PerCodice(QStringLiteral("43"));
  ASSERT_TRUE(Lega(nuovo));
  EXPECT_FALSE(TestataDocAttiva.REC.FatturaPaOk);
}

// A code that no party carries, an empty one and a text: false, each told; "Si" with an
// unknown code still answers true.
TEST_F(IntestatarioTest, CodiceSconosciutoOErrato) {
  ParametriTipo(TipoDocFattura, [] { CercaClienteCodice = true; });
  struct Caso {
    const char* codice;
    const char* messaggio;
  };
  for (const Caso& c :
       {Caso{"999", "Nessun Cliente con il codice 999"}, Caso{"", "Valore numerico errato ()"},
        Caso{"abc", "Valore numerico errato (abc)"}}) {
    SCOPED_TRACE(c.codice);
    porta().messaggi.clear();
    Nuovo(TipoDocFattura);
    PerCodice(QString::fromLatin1(c.codice), true);
    bool nuovo = true;
    EXPECT_FALSE(Lega(nuovo));
    EXPECT_FALSE(nuovo);
    EXPECT_TRUE(RipetiDocPrecedenteOk);
    EXPECT_LE(ChiaveDocAttiva.REC.NOMECLIFATT, 0);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi[0].testo.endsWith(QString::fromLatin1(c.messaggio)))
        << porta().messaggi[0].testo.toStdString();
  }
}

// Without the search by code the search window chooses, captioned with the party's role.
TEST_F(IntestatarioTest, SceltaDallaFinestraDiRicerca) {
  porta().gestori[QStringLiteral("FormRicer")] = [this](QDialog& d) {
    auto& f = static_cast<TFormRicer&>(d);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Destinatario documento"));
    for (int r = 1; r < f.DrawGrid1->rowCount(); ++r)
      if (f.ElementoRiga(r) != nullptr && f.ElementoRiga(r)->CodiceInt == bianchi_) {
        f.DrawGrid1->setCurrentCell(r, 2);
        test::Clicca(f, QStringLiteral("BitBtn3"));
        return;
      }
    ADD_FAILURE() << "Bianchi non in elenco";
    f.reject();
  };
  bool nuovo = false;
  ASSERT_TRUE(Lega(nuovo));
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Bianchi"));

  // Cancelled: no party, no document.
  Nuovo(TipoDocFattura);
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) { d.reject(); };
  EXPECT_FALSE(Lega(nuovo));
}

// In a succession with the same party the second document takes it without any window.
TEST_F(IntestatarioTest, SuccessioneStessoCliente) {
  ParametriTipo(TipoDocFattura, [] { CercaClienteCodice = true; });
  InserimentoInSuccessioneOk = true;
  StessoClienteOk = true;
  PerCodice(QStringLiteral("42"));
  bool nuovo = false;
  ASSERT_TRUE(Lega(nuovo));
  ASSERT_NE(ElementoStessoCliente, nullptr);
  EXPECT_EQ(ElementoStessoCliente->CodiceInt, verdi_);
  porta().gestori.clear();
  Nuovo(TipoDocFattura);
  NumDocAttivo = 2;
  ASSERT_TRUE(Lega(nuovo));
  EXPECT_EQ(TestataDocAttiva.REC.NOMECLIFATT, verdi_);
  EXPECT_EQ(TestataDocAttiva.REC.NumDoc, 2);
  // The customers reloaded between two documents (another station changed them): the party
  // is found again by its code, not read from the freed list.
  ASSERT_FALSE(RicaricaArchiviVariati(1, true, true));
  Nuovo(TipoDocFattura);
  NumDocAttivo = 3;
  ASSERT_TRUE(Lega(nuovo));
  EXPECT_EQ(TestataDocAttiva.REC.NOMECLIFATT, verdi_);
  ASSERT_NE(ElementoStessoCliente, nullptr);
  EXPECT_EQ(ElementoStessoCliente->CodiceInt, verdi_);
}

// "Rapido" takes the party of the type's quick code; a document that must exist but has no
// party is told missing.
TEST_F(IntestatarioTest, RapidoEDocumentoInesistente) {
  ParametriTipo(TipoDocFatturaAcquisto, [] {
    RicercaRapidaFornitore = true;
    CodiceRicercaRapida = QStringLiteral("7");
  });
  const int fornitore = AggiungiElemento(
      ArchivioFornitori,
      {{C::Nome1, QStringLiteral("Fornitore rapido")}, {C::Codice, QStringLiteral("7")}});
  Nuovo(TipoDocFatturaAcquisto);
  InserimentoRapidoOk = true;
  bool nuovo = false;
  ASSERT_TRUE(Lega(nuovo));
  EXPECT_EQ(TestataDocAttiva.REC.NOMECLIFATT, fornitore);

  Nuovo(TipoDocFatturaAcquisto);
  NumDocAttivo = 12;
  EXPECT_FALSE(CaricaDatiIntestatario(ArchivioIntestatario, nuovo, true, true));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.endsWith(QStringLiteral("Documento n.12 inesistente")));
}

// A document that already has its party keeps its header and finds the party in the registry.
TEST_F(IntestatarioTest, DocumentoConIntestatario) {
  ChiaveDocAttiva.REC.NOMECLIFATT = verdi_;
  TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Come salvato");
  TestataDocAttiva.REC.COPASC9 = 5;
  bool nuovo = true;
  ASSERT_TRUE(Lega(nuovo));
  EXPECT_FALSE(nuovo);
  EXPECT_EQ(TestataDocAttiva.REC.NOMECLIFATT, verdi_);
  EXPECT_EQ(TestataDocAttiva.REC.DestFattNom1, QStringLiteral("Come salvato"));
  EXPECT_EQ(TestataDocAttiva.REC.COPASC9, 5);
  ASSERT_NE(ArchivioClienti->PElemtr, nullptr);
  EXPECT_EQ(ArchivioClienti->PElemtr->CodiceInt, verdi_);
}

// The party operations' rules on the controls' record, with no window: the recipient from the
// registry (the destination only with "Dest.M." on types 1-4), an element chosen in a search,
// a line of the destinations table and the natural person's labels.
TEST_F(IntestatarioTest, PartyRulesTakeAndGiveTheControlsRecord) {
  CercaAnagraficaDoc(ArchivioClienti, verdi_, false);
  const ELEM* e = ArchivioClienti->PElemtr;
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->CodiceInt, verdi_);
  ControlliTestata c;
  c.Nome1 = QStringLiteral("Rossi");
  c.DestinazioneNome = QStringLiteral("Deposito");
  c.NumeroStampato = QStringLiteral("7");
  ControlliTestata dopo = ControlliDaAnagrafica(c, ArchivioClienti, e, TipoDocFattura);
  EXPECT_EQ(dopo.Nome1, QStringLiteral("Verdi"));
  EXPECT_EQ(dopo.Nome2, QStringLiteral("Giorgio"));
  EXPECT_EQ(dopo.Indirizzo, QStringLiteral("Via Po 3"));
  EXPECT_EQ(dopo.Cap, QStringLiteral("10100"));
  EXPECT_EQ(dopo.Citta, QStringLiteral("Torino"));
  EXPECT_EQ(dopo.Provincia, QStringLiteral("TO"));
  EXPECT_EQ(dopo.PartitaIva, QStringLiteral("01234567897"));
  EXPECT_EQ(dopo.DestinazioneNome, QStringLiteral("Deposito"));
  EXPECT_EQ(dopo.NumeroStampato, QStringLiteral("7"));
  c.AggiornaDestinazione = true;
  EXPECT_EQ(ControlliDaAnagrafica(c, ArchivioClienti, e, TipoDocFattura).DestinazioneNome,
            QStringLiteral("Magazzino Verdi"));
  EXPECT_EQ(ControlliDaAnagrafica(c, ArchivioClienti, e, TipoDocFatturaAcquisto).DestinazioneNome,
            QStringLiteral("Deposito"));

  // From a search: its destination; or, with no destination asked and "Dest.M." unticked, the
  // recipient; or its name and address as the destination.
  DestinazioneTrovata d = DestinazioneDaElemento(c, ArchivioClienti, e, true);
  EXPECT_TRUE(d.Destinazione);
  EXPECT_FALSE(d.Indirizzo);
  EXPECT_EQ(d.Controlli.DestinazioneNome, QStringLiteral("Magazzino Verdi"));
  d = DestinazioneDaElemento(c, ArchivioClienti, e, false);
  EXPECT_TRUE(d.Destinazione);
  EXPECT_EQ(d.Controlli.DestinazioneNome, QStringLiteral("Verdi Giorgio"));
  EXPECT_EQ(d.Controlli.DestinazioneCitta, QStringLiteral("10100 Torino TO"));
  EXPECT_EQ(d.Controlli.Nome1, QStringLiteral("Rossi"));
  c.AggiornaDestinazione = false;
  d = DestinazioneDaElemento(c, ArchivioClienti, e, false);
  EXPECT_TRUE(d.Indirizzo);
  EXPECT_FALSE(d.Destinazione);
  EXPECT_FALSE(d.PersonaFisica);
  EXPECT_EQ(d.Controlli.Nome1, QStringLiteral("Verdi"));
  EXPECT_EQ(d.Controlli.DestinazioneNome, QStringLiteral("Deposito"));

  const DestinazioneScelta t =
      DestinazioneDaTabella(c, QStringLiteral("Filiale Nord|Via Po 1|10100 Torino| PV12 |"));
  EXPECT_EQ(t.Controlli.DestinazioneNome, QStringLiteral("Filiale Nord"));
  EXPECT_EQ(t.Controlli.DestinazioneIndirizzo, QStringLiteral("Via Po 1"));
  EXPECT_EQ(t.Controlli.DestinazioneCitta, QStringLiteral("10100 Torino"));
  EXPECT_EQ(t.PuntoVendita, QStringLiteral("PV12"));
  EXPECT_EQ(DescrizioneTabellaDestinazioni(t.Controlli),
            QStringLiteral("Filiale Nord|Via Po 1|10100 Torino|"));

  const AspettoCognomeNome persona =
      CalcolaCognomeNome(true, QStringLiteral("Bianchi Anna"), QString());
  EXPECT_TRUE(persona.Persona);
  EXPECT_EQ(persona.Cognome, QStringLiteral("Cognome: Bianchi"));
  EXPECT_EQ(persona.Nome, QStringLiteral("Nome: Anna"));
  EXPECT_EQ(CalcolaCognomeNome(true, QStringLiteral("Neri & Co"), QStringLiteral("Ugo")).Cognome,
            QStringLiteral("Cognome: Neri && Co"));
  EXPECT_FALSE(CalcolaCognomeNome(false, QStringLiteral("Bianchi Anna"), QString()).Persona);
}

TEST_F(IntestatarioTest, TabellaDestinazioniDellIntestatario) {
  TestataDocAttiva.REC.NOMECLIFATT = 12;
  ArchivioClienti->NUMARCH = 1;
  EXPECT_EQ(NomeTabellaDestinazioni(), QStringLiteral("Dm_12_1.tab"));
  TipoDocAttivo = TipoDocOrdineFornitore;
  EXPECT_EQ(NomeTabellaDestinazioni(), QStringLiteral("DestMerceUtente.tab"));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// The header editor's party operations, on a document of Rossi Srl with additional data.
class CambioIntestatarioTest : public IntestatarioTest {
 protected:
  void SetUp() override {
    IntestatarioTest::SetUp();
    ParametriTipo(TipoDocFattura, [] {
      RispostaDatoAggiuntivo[1] = QStringLiteral("[Partita IVA]");
      NomeDatoAggiuntivo[1] = QStringLiteral("P.IVA cliente");
    });
    Rec_TestFatt2v& t = TestataDocAttiva.REC;
    t.NOMECLIFATT = 1;
    ChiaveDocAttiva.REC.NOMECLIFATT = 1;
    t.DestFattNom1 = QStringLiteral("Rossi Srl");
    t.DGG = 3;
    t.DMM = 5;
    t.DAA = 2024;
    t.DOMANDE3[1] = QStringLiteral("P.IVA cliente");
    t.RISPOSTE3[1] = QStringLiteral("scritta a mano");
    CercaAnagraficaDoc(ArchivioClienti, 1, false);
    MostraTestata(false);
    FinestraTestata().Mostrata = true;
    // The search window is there for the tests that change the party.
    auto facoltativo = porta().Facoltativo();
    porta().gestori[QStringLiteral("FormRicer")] = [this](QDialog& d) {
      auto& f = static_cast<TFormRicer&>(d);
      for (int r = 1; r < f.DrawGrid1->rowCount(); ++r)
        if (f.ElementoRiga(r) != nullptr && f.ElementoRiga(r)->CodiceInt == verdi_) {
          f.DrawGrid1->setCurrentCell(r, 2);
          test::Clicca(f, QStringLiteral("BitBtn3"));
          return;
        }
      f.reject();
    };
  }
};

// The other party's data come in; the additional data typed stay unless "Dati Ag." is ticked.
TEST_F(CambioIntestatarioTest, CambioMantieneIDatiAggiuntivi) {
  porta().Rispondi(1);
  test::Clicca(FinestraTestata(), QStringLiteral("SpeedButton_CbDest"));
  EXPECT_EQ(porta().messaggi.at(0).testo, QStringLiteral("Confermi cambio Destinatario documento"));
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  EXPECT_EQ(t.NOMECLIFATT, verdi_);
  EXPECT_EQ(ChiaveDocAttiva.REC.NOMECLIFATT, verdi_);
  EXPECT_EQ(FinestraTestata().Edit3->text(), QStringLiteral("Verdi"));
  EXPECT_EQ(t.RISPOSTE3[1], QStringLiteral("scritta a mano"));
  EXPECT_TRUE(DocModificatoOk);

  porta().Rispondi(1);
  FinestraTestata().CheckBox_DtAgg->setChecked(true);
  test::Clicca(FinestraTestata(), QStringLiteral("SpeedButton_CbDest"));
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[1], QStringLiteral("01234567897"));
}

// A change refused in the search leaves the previous party; "No" to the question changes
// nothing.
TEST_F(CambioIntestatarioTest, CambioAnnullatoLasciaIlPrecedente) {
  porta().Rispondi(2);
  test::Clicca(FinestraTestata(), QStringLiteral("SpeedButton_CbDest"));
  EXPECT_EQ(TestataDocAttiva.REC.NOMECLIFATT, 1);
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) { d.reject(); };
  porta().Rispondi(1);
  test::Clicca(FinestraTestata(), QStringLiteral("SpeedButton_CbDest"));
  EXPECT_EQ(TestataDocAttiva.REC.NOMECLIFATT, 1);
  EXPECT_EQ(ChiaveDocAttiva.REC.NOMECLIFATT, 1);
  ASSERT_NE(ArchivioClienti->PElemtr, nullptr);
  EXPECT_EQ(ArchivioClienti->PElemtr->CodiceInt, 1);
}

// "Aggiorna" takes the recipient again from the party's record; a natural person's name is
// shown as surname and first name.
TEST_F(CambioIntestatarioTest, AggiornaDaAnagraficaEPersonaFisica) {
  const int persona = AggiungiElemento(ArchivioClienti, {{C::Nome1, QStringLiteral("Bianchi Anna")},
                                                         {C::Citta, QStringLiteral("Asti")},
                                                         {C::PersonaFisica, QStringLiteral("S")}});
  CercaAnagraficaDoc(ArchivioClienti, persona, false);
  test::Clicca(FinestraTestata(), QStringLiteral("Button_AggDest"));
  EXPECT_EQ(FinestraTestata().Edit3->text(), QStringLiteral("Bianchi Anna"));
  EXPECT_EQ(FinestraTestata().Edit21->text(), QStringLiteral("Asti"));
  EXPECT_FALSE(FinestraTestata().Label_Cognome->isHidden());
  EXPECT_EQ(FinestraTestata().Label_Cognome->text(), QStringLiteral("Cognome: Bianchi"));
  EXPECT_EQ(FinestraTestata().Label_Nome->text(), QStringLiteral("Nome: Anna"));
  MostraCognomeNome(1);
  EXPECT_TRUE(FinestraTestata().Label_Cognome->isHidden());
}

// The destinations table of the party: the chosen row fills the goods destination, and its
// point-of-sale code becomes the value of question 6.
TEST_F(CambioIntestatarioTest, DestinazioneDallaTabella) {
  NomeDatoAggiuntivo[6] = QStringLiteral("Punto vendita");
  TestataDocAttiva.REC.DOMANDE3[6] = QStringLiteral("Punto vendita");
  MostraTestata(false);
  ArchivioClienti->NUMARCH = 1;
  ASSERT_TRUE(ScriviTabellaDestPag(QStringLiteral("Dm_1_1.tab"),
                                   {{{QStringLiteral("Filiale Nord"), QStringLiteral("Via Po 1"),
                                      QStringLiteral("10100 Torino"), QStringLiteral("PV12")},
                                     QString()}},
                                   4));
  porta().gestori[QStringLiteral("TFormTab_D_M")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  test::Clicca(FinestraTestata(), QStringLiteral("Button1_dm"));
  EXPECT_EQ(FinestraTestata().Edit7->text(), QStringLiteral("Filiale Nord"));
  EXPECT_EQ(FinestraTestata().Edit9->text(), QStringLiteral("10100 Torino"));
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[6], QStringLiteral("PV12"));
  EXPECT_TRUE(FinestraTestata().windowTitle().contains(QStringLiteral("(Dest. Filiale Nord)")));
}

}  // namespace
}  // namespace qo
