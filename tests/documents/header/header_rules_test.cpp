// The header editor's rules on plain records, with no window: the store of the controls into
// the header (cleaning, numbers, the year check, the kind, the hidden fields), the lock rule and
// the state group on the controls, and the controls a header shows.

#include "document_header/header_store.h"

#include "support/test_environment.h"

namespace qo {
namespace {

// The controls of an invoice whose every field is shown, as a header of 3 May 2024 gives them.
ControlliTestata ControlliFattura() {
  ControlliTestata c;
  c.NomeDoc = QStringLiteral("Fattura");
  c.NumeroStampato = QStringLiteral("12");
  c.Data = QDate(2024, 5, 3);
  c.NotaCreditoVisibile = c.IvaPerCassaVisibile = c.ElettronicoVisibile = true;
  c.SplitPaymentVisibile = c.RitenutaVisibile = c.ImponibileRitenutaVisibile = true;
  c.Nome1 = QStringLiteral("Rossi Srl");
  c.TipoContributi = 0;
  return c;
}

ContestoTestata ContestoFattura() {
  ContestoTestata x;
  x.Tipo = TipoDocFattura;
  x.Anno = 2024;
  x.NumDoc = 12;
  return x;
}

EsitoRegistraTestata Registra(const ControlliTestata& c,
                              const ContestoTestata& x = ContestoFattura(),
                              const Rec_TestFatt2v& t = {}) {
  return RegistraTestataDaControlli(t, c, x);
}

TEST(RegoleTestata, TextsLoseControlCharactersAndOuterBlanks) {
  ControlliTestata c = ControlliFattura();
  c.Nome1 = QStringLiteral("  Rossi\tSpa \r\n");
  c.Indirizzo = QStringLiteral(" Via Roma 1 ");
  c.Citta = QStringLiteral("Torino") + QChar(1);
  c.PartitaIva = QStringLiteral(" 01234567897");
  const Rec_TestFatt2v t = Registra(c).Testata;
  EXPECT_FALSE(t.DestFattNom1.contains(QLatin1Char('\t')));
  EXPECT_TRUE(t.DestFattNom1.startsWith(QStringLiteral("Rossi")));
  EXPECT_TRUE(t.DestFattNom1.endsWith(QStringLiteral("Spa")));
  EXPECT_EQ(t.DestFattInd, QStringLiteral("Via Roma 1"));
  EXPECT_EQ(t.DestFattCit, QStringLiteral("Torino"));
  EXPECT_EQ(t.PartitaIva, QStringLiteral("01234567897"));
  EXPECT_EQ(t.NumDoc, 12);
  EXPECT_EQ(t.ALFN_FATT2, QStringLiteral("12"));
  EXPECT_EQ(t.NUM_FATT, 12);
}

// A date of another year moves to the nearest end of the active year, with the warning's text;
// a date of the active year stays and tells nothing.
TEST(RegoleTestata, ADateOutsideTheActiveYearMovesToItsNearestEnd) {
  const struct {
    const char* nome;
    QDate data;
    QDate attesa;
    const char* avviso;
  } casi[] = {
      {"anno_precedente", QDate(2023, 12, 30), QDate(2024, 1, 1),
       "Attenzione! La data del documento (30/12/2023) non rientra nell’anno contabile attivo "
       "(2024). La data del documento verrà sostituita con la data: 01/01/2024"},
      {"anno_seguente", QDate(2025, 1, 2), QDate(2024, 12, 31),
       "Attenzione! La data del documento (02/01/2025) non rientra nell’anno contabile attivo "
       "(2024). La data del documento verrà sostituita con la data: 31/12/2024"},
      {"anno_attivo", QDate(2024, 2, 29), QDate(2024, 2, 29), ""},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    ControlliTestata c = ControlliFattura();
    c.Data = caso.data;
    const EsitoRegistraTestata e = Registra(c);
    EXPECT_EQ(QDate(e.Testata.DAA, e.Testata.DMM, e.Testata.DGG), caso.attesa);
    EXPECT_EQ(e.DataSpostata, *caso.avviso != '\0');
    EXPECT_EQ(e.AvvisoData, QString::fromUtf8(caso.avviso));
  }
}

// An unreadable number becomes 0 and is reported with its text; the other numbers are stored.
TEST(RegoleTestata, AnUnreadableNumberBecomesZeroAndIsReported) {
  ControlliTestata c = ControlliFattura();
  c.SpeseVarie = QStringLiteral("dodici");
  c.Bolli = QStringLiteral("2,00");
  c.IvaSpeseVarie = QStringLiteral("22");
  Rec_TestFatt2v prima;
  prima.SPEVARIE = 7;
  const EsitoRegistraTestata e = Registra(c, ContestoFattura(), prima);
  EXPECT_DOUBLE_EQ(e.Testata.SPEVARIE, 0.0);
  EXPECT_DOUBLE_EQ(e.Testata.SPEBOLLI, 2.0);
  EXPECT_FLOAT_EQ(e.Testata.IVAVARIE, 22.0f);
  EXPECT_TRUE(e.NumeriErrati);
  EXPECT_EQ(e.TestoNumeroErrato, QStringLiteral("dodici"));

  const EsitoRegistraTestata buono = Registra(ControlliFattura());
  EXPECT_FALSE(buono.NumeriErrati);
  EXPECT_TRUE(buono.TestoNumeroErrato.isEmpty());
}

// Contributions of the Enasarco kind are stored negative whatever sign was typed; the other
// kinds positive; the CONAI exemption always positive.
TEST(RegoleTestata, EnasarcoContributionsAreStoredNegative) {
  const struct {
    int tipo;
    const char* testo;
    float attesa;
  } casi[] = {{0, "4", 4.0f}, {1, "-4", 4.0f}, {2, "4", -4.0f}, {2, "-4", -4.0f}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.tipo);
    ControlliTestata c = ControlliFattura();
    c.TipoContributi = caso.tipo;
    c.Contributi = QString::fromLatin1(caso.testo);
    c.EsenzioneConai = QStringLiteral("-10");
    const Rec_TestFatt2v t = Registra(c).Testata;
    EXPECT_EQ(t.TpContributi_123, caso.tipo + 1);
    EXPECT_FLOAT_EQ(t.PercContrb3, caso.attesa);
    EXPECT_FLOAT_EQ(t.PercEsenzCONAI, 10.0f);
  }
}

// Hidden controls: discount fields count as empty, split payment and credit note as unticked,
// the withholding percentage stays as it was and its taxable share becomes 0.
TEST(RegoleTestata, HiddenControlsGiveTheirStoredMeaning) {
  ControlliTestata c = ControlliFattura();
  c.Sconti = {QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2")};
  c.ScontoAggiuntivo = QStringLiteral("1");
  c.SplitPayment = c.NotaCredito = true;
  c.Ritenuta = QStringLiteral("20");
  c.ImponibileRitenuta = QStringLiteral("50");

  const Rec_TestFatt2v mostrati = Registra(c).Testata;
  EXPECT_DOUBLE_EQ(mostrati.ScontoPerc1, 5.0);
  EXPECT_EQ(mostrati.SCONTO2PERC, 3);
  EXPECT_EQ(mostrati.SCONTO3PERC, 2);
  EXPECT_DOUBLE_EQ(mostrati.ScontoPercAgg, 1.0);
  EXPECT_TRUE(mostrati.SplitPaymentOk);
  EXPECT_TRUE(mostrati.NotaCreditoOk);
  EXPECT_FLOAT_EQ(mostrati.PercRitAcc, 20.0f);
  EXPECT_FLOAT_EQ(mostrati.PercImpRit, 50.0f);

  c.ScontiVisibili = {false, false, false};
  c.SplitPaymentVisibile = c.NotaCreditoVisibile = false;
  c.RitenutaVisibile = c.ImponibileRitenutaVisibile = false;
  Rec_TestFatt2v prima;
  prima.PercRitAcc = 4;
  prima.ScontoPerc1 = 9;
  const Rec_TestFatt2v nascosti = Registra(c, ContestoFattura(), prima).Testata;
  EXPECT_DOUBLE_EQ(nascosti.ScontoPerc1, 0.0);
  EXPECT_EQ(nascosti.SCONTO2PERC, 0);
  EXPECT_EQ(nascosti.SCONTO3PERC, 0);
  EXPECT_DOUBLE_EQ(nascosti.ScontoPercAgg, 1.0);
  EXPECT_FALSE(nascosti.SplitPaymentOk);
  EXPECT_FALSE(nascosti.NotaCreditoOk);
  EXPECT_FLOAT_EQ(nascosti.PercRitAcc, 4.0f);
  EXPECT_FLOAT_EQ(nascosti.PercImpRit, 0.0f);
}

// The kind: 11 when the group is hidden or has no choice (a kind already given stays), else
// its index (four items) or its index + 10 (two items).
TEST(RegoleTestata, TheKindComesFromTheGroupOrStays) {
  const struct {
    const char* nome;
    bool visibile;
    int indice;
    int voci;
    std::uint8_t prima;
    int atteso;
  } casi[] = {
      {"nascosto_senza_tipo", false, 1, 2, 0, 11}, {"nascosto_tipo_differito", false, 1, 2, 10, 10},
      {"senza_scelta", true, -1, 2, 0, 11},        {"due_voci", true, 0, 2, 0, 10},
      {"quattro_voci", true, 2, 4, 11, 2},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    ControlliTestata c = ControlliFattura();
    c.TipoDocumentoVisibile = caso.visibile;
    c.TipoDocumento = caso.indice;
    c.VociTipoDocumento = caso.voci;
    Rec_TestFatt2v prima;
    prima.TipoDocForn2 = caso.prima;
    EXPECT_EQ(Registra(c, ContestoFattura(), prima).Testata.TipoDocForn2, caso.atteso);
  }
}

// The flags: electronic when ticked and shown, or forced by the type; cash VAT of the party
// (2) is never changed by the box.
TEST(RegoleTestata, ElectronicAndCashVatFlags) {
  ControlliTestata c = ControlliFattura();
  c.Elettronico = true;
  c.ElettronicoVisibile = false;
  ContestoTestata x = ContestoFattura();
  for (int iniziale : {0, 1, 2, 3}) {
    SCOPED_TRACE(iniziale);
    x.DocumentoElettronicoIniz = iniziale;
    EXPECT_EQ(Registra(c, x).Testata.FatturaPaOk, iniziale == 1 || iniziale == 3);
  }
  c.ElettronicoVisibile = true;
  x.DocumentoElettronicoIniz = 0;
  EXPECT_TRUE(Registra(c, x).Testata.FatturaPaOk);

  c.IvaPerCassa = true;
  EXPECT_EQ(Registra(c).Testata.TpIvaPerCassa, 1);
  Rec_TestFatt2v fissa;
  fissa.TpIvaPerCassa = 2;
  c.IvaPerCassa = false;
  EXPECT_EQ(Registra(c, ContestoFattura(), fissa).Testata.TpIvaPerCassa, 2);
  c.IvaPerCassaVisibile = false;
  Rec_TestFatt2v attiva;
  attiva.TpIvaPerCassa = 1;
  EXPECT_EQ(Registra(c, ContestoFattura(), attiva).Testata.TpIvaPerCassa, 1);
}

// Purchase DdT and supplier orders show a destination holding "|" empty: left empty, it stays.
TEST(RegoleTestata, APurchaseDestinationWithBarsStaysWhenLeftEmpty) {
  Rec_TestFatt2v prima;
  prima.DestMercNom = QStringLiteral("Magazzino|Nord");
  prima.DestMercInd = QStringLiteral("Via Po 2");
  for (int tipo : {TipoDocDdtAcquisto, TipoDocOrdineFornitore}) {
    SCOPED_TRACE(tipo);
    ContestoTestata x = ContestoFattura();
    x.Tipo = tipo;
    const ControlliTestata mostrati = ControlliDaTestata(prima, x);
    EXPECT_TRUE(mostrati.DestinazioneNome.isEmpty());
    EXPECT_EQ(mostrati.DestinazioneIndirizzo, QStringLiteral("Via Po 2"));
    ControlliTestata c = ControlliFattura();
    c.DestinazioneNome.clear();
    c.DestinazioneIndirizzo.clear();
    const Rec_TestFatt2v t = Registra(c, x, prima).Testata;
    EXPECT_EQ(t.DestMercNom, QStringLiteral("Magazzino|Nord"));
    EXPECT_TRUE(t.DestMercInd.isEmpty());
  }
  ControlliTestata c = ControlliFattura();
  EXPECT_TRUE(Registra(c, ContestoFattura(), prima).Testata.DestMercNom.isEmpty());
}

// Categories take the leading number of their text; the collection date reads as a date, and
// a text that is no date leaves none.
TEST(RegoleTestata, CategoriesAndCollectionDate) {
  ControlliTestata c = ControlliFattura();
  c.Categorie = {QStringLiteral("12 Nord"), QString(), QStringLiteral("3")};
  c.DataPagamento = QStringLiteral("05/06/2024");
  c.ImportoPagamento = QStringLiteral("100,50");
  c.TipoPagamento = QStringLiteral("BB");
  Rec_TestFatt2v t = Registra(c).Testata;
  EXPECT_EQ(t.CodCli1, 12);
  EXPECT_EQ(t.CodCli2, 0);
  EXPECT_EQ(t.CodCli3, 3);
  EXPECT_EQ(t.IncG, 5);
  EXPECT_EQ(t.IncM, 6);
  EXPECT_EQ(t.IncA, 2024);
  EXPECT_DOUBLE_EQ(t.ImpIncasso, 100.5);
  EXPECT_EQ(t.TipoIncasso, QStringLiteral("BB"));
  // A text that is no real date leaves none: the date reader alone would give day 0, month 0
  // and year 2000 for a word or a lone day.
  for (const char* testo : {"domani", "12", "31/04/2024", "  "}) {
    SCOPED_TRACE(testo);
    c.DataPagamento = QString::fromLatin1(testo);
    t = Registra(c).Testata;
    EXPECT_EQ(t.IncG, 0);
    EXPECT_EQ(t.IncM, 0);
    EXPECT_EQ(t.IncA, 0);
  }
}

// A header shown in the controls and stored back is the same header.
TEST(RegoleTestata, AHeaderShownAndStoredBackIsUnchanged) {
  Rec_TestFatt2v t;
  t.NumDoc = 12;
  t.NUM_FATT = 12;
  t.ALFN_FATT2 = QStringLiteral("12");
  t.DGG = 3;
  t.DMM = 5;
  t.DAA = 2024;
  t.NomeDoc = QStringLiteral("Fattura");
  t.DestFattNom1 = QStringLiteral("Rossi Srl");
  t.DestFattCit = QStringLiteral("Torino");
  t.PartitaIva = QStringLiteral("01234567897");
  t.SPEVARIE = 12.3;
  t.SPEBOLLI = 2;
  t.IVAVARIE = 22;
  t.SCONTO2PERC = 3;
  t.PercContrb3 = -4;
  t.TpContributi_123 = 3;
  t.ImpIncasso = 50;
  t.IncG = 4;
  t.IncM = 5;
  t.IncA = 2024;
  t.TipoDocForn2 = 11;
  t.TrasfIncass = true;
  t.NuovoCli = true;
  ContestoTestata x = ContestoFattura();
  x.NumeroAlfanumerico = true;
  PreparaTestataDaMostrare(t, x);
  ControlliTestata c = ControlliDaTestata(t, x);
  EXPECT_EQ(c.SpeseVarie, QStringLiteral("12,30"));
  EXPECT_TRUE(c.Sconti[0].isEmpty());  // a zero discount shows blank
  EXPECT_EQ(c.TipoContributi, 2);
  EXPECT_FALSE(c.Contributi.startsWith(QLatin1Char('-')));
  EXPECT_EQ(c.DataPagamento, QStringLiteral("04/05/2024"));
  EXPECT_TRUE(c.Trasferito);
  c.NotaCreditoVisibile = c.IvaPerCassaVisibile = c.ElettronicoVisibile = true;
  c.SplitPaymentVisibile = c.RitenutaVisibile = c.ImponibileRitenutaVisibile = true;
  const EsitoRegistraTestata e = RegistraTestataDaControlli(t, c, x);
  EXPECT_FALSE(TestataCambiata(t, e.Testata));
  EXPECT_FALSE(e.NumeriErrati);
  EXPECT_FALSE(e.DataSpostata);
  EXPECT_FLOAT_EQ(e.Testata.PercContrb3, -4.0f);
}

// A contribution kind of 0 shows as the type's kind; amounts are rounded in the header.
TEST(RegoleTestata, AHeaderIsMadeReadyToShow) {
  Rec_TestFatt2v t;
  t.SPEVARIE = 12.345678;
  ContestoTestata x = ContestoFattura();
  x.CassaPrevidenza = 1;
  PreparaTestataDaMostrare(t, x);
  EXPECT_EQ(t.TpContributi_123, 2);
  EXPECT_NEAR(t.SPEVARIE, 12.35, 1e-9);
  t.TpContributi_123 = 3;
  PreparaTestataDaMostrare(t, x);
  EXPECT_EQ(t.TpContributi_123, 3);
}

// The lock rule on the controls: a posted invoice is locked until "Modifica" is ticked; an
// invoice sent by certified mail (output flag 8) is locked even when not posted; a DdT whose
// third box is ticked is locked, an order whose third box is ticked is not.
TEST(RegoleTestata, TheLockRuleReadsTheControls) {
  const struct {
    const char* nome;
    int tipo;
    bool scaricato, trasferito, sbloccato;
    std::uint8_t stampato;
    bool atteso;
  } casi[] = {
      {"fattura_libera", TipoDocFattura, false, false, false, 0, true},
      {"fattura_contabilizzata", TipoDocFattura, true, false, false, 0, false},
      {"fattura_sbloccata", TipoDocFattura, true, false, true, 0, true},
      {"fattura_inviata_pec", TipoDocFattura, false, false, false, 8, false},
      {"ddt_trasferito", TipoDocDdt, false, true, false, 0, false},
      {"ordine_evaso", TipoDocOrdineCliente, false, true, false, 0, true},
      {"ordine_trasferito", TipoDocOrdineCliente, true, false, false, 0, false},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    ControlliTestata c = ControlliFattura();
    c.Scaricato = caso.scaricato;
    c.Trasferito = caso.trasferito;
    c.Sbloccato = caso.sbloccato;
    ContestoTestata x = ContestoFattura();
    x.Tipo = caso.tipo;
    x.StatoStampato = caso.stampato;
    x.ModificaTrasferiti = 1;
    EXPECT_EQ(DocumentoModificabile(c, x), caso.atteso);
  }
}

// The state group: the payment label and fields of invoices, the transferred label of the other
// types, the kind group enabled only on an editable document not posted.
TEST(RegoleTestata, TheStateGroupFollowsItsBoxes) {
  const struct {
    const char* nome;
    int tipo;
    bool scaricato, trasferito;
    const char* importo;
    bool campi, etichetta;
    const char* testo;
  } casi[] = {
      {"fattura_senza_acconto", TipoDocFattura, false, false, "", false, false, "Acconto:"},
      {"fattura_con_acconto", TipoDocFattura, false, false, "50,00", true, true, "Acconto:"},
      {"fattura_incassata", TipoDocFattura, false, true, "", true, true, "Incasso:"},
      {"fattura_acquisto_pagata", TipoDocFatturaAcquisto, false, true, "", true, true,
       "Pagamento:"},
      {"ddt_trasferito", TipoDocDdt, false, true, "", false, true, "DdT trasferito "},
      {"ddt_contabilizzato", TipoDocDdt, true, false, "", false, false, "DdT trasferito "},
      {"ordine_trasferito", TipoDocOrdineCliente, true, false, "", false, true, "DdT trasferito "},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    ControlliTestata c = ControlliFattura();
    c.Scaricato = caso.scaricato;
    c.Trasferito = caso.trasferito;
    c.ImportoPagamento = QString::fromLatin1(caso.importo);
    c.Sbloccato = true;
    ContestoTestata x = ContestoFattura();
    x.Tipo = caso.tipo;
    x.TestoTrasferito = QStringLiteral("DdT trasferito ");
    const AspettoGruppoStato g = CalcolaGruppoStato(c, x, true);
    EXPECT_EQ(g.PagamentoVisibile, caso.campi);
    EXPECT_EQ(g.EtichettaPagamentoVisibile, caso.etichetta);
    EXPECT_EQ(g.EtichettaPagamento, QString::fromLatin1(caso.testo));
    EXPECT_TRUE(g.CaselleAbilitate);
    EXPECT_EQ(g.EtichetteRosse, (std::array<bool, 3>{false, caso.scaricato, caso.trasferito}));
    EXPECT_EQ(g.TipoAbilitato, !caso.scaricato);
  }
  ControlliTestata c = ControlliFattura();
  ContestoTestata x = ContestoFattura();
  EXPECT_FALSE(CalcolaGruppoStato(c, x, false).TipoAbilitato);
  x.BloccaDifferitoImmediato = true;
  EXPECT_FALSE(CalcolaGruppoStato(c, x, true).TipoAbilitato);
}

}  // namespace
}  // namespace qo
