// The rules the record editor applies to one value, without the window: shorthands, the
// formatting by the field's kind, the fiscal checks, the formulas, the text transformations,
// the links, the colours, folders and support texts of the side panel, the clipboard file's
// lines and the help pages.

#include "registry/windows/record_values.h"
#include "archive_fixture.h"
#include "foundation/text/number_format.h"
#include "registry/windows/record_copies.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_panels.h"

#include <QUrl>

namespace qo {
namespace {

// A small archive: NOME, COGNOME (texts), QTA, PREZZO, TOTALE (numbers), DATA (date of 8).
class ValoriEditor : public test::ArchivioTest {
 protected:
  void SetUp() override {
    ArchivioTest::SetUp();
    a_ = std::make_unique<test::ContestoProva>();
    RecArchivio* a = a_->p;
    struct Campo {
      const char* nome;
      int lunghezza;
      int tipo;
      int formato;
    };
    // The kinds 0, 1 and 2 are text, number and date. The lengths matter to the tests: 20 for Nome
    // and 8 for Totale set where long values are cut, and 8 for Data forces the short year.
    const Campo campi[] = {{"Nome", 20, 0, 0},   {"Cognome", 20, 0, 0}, {"Qta", 10, 1, 2},
                           {"Prezzo", 10, 1, 2}, {"Totale", 8, 1, 2},   {"Data", 8, 2, 0}};
    int inizio = 1;
    for (int i = 1; i <= 6; ++i) {
      // The archive's fields count from 1 while this table counts from 0, so slot 0 of DatiCampi
      // is left alone. Every test passes these 1-based numbers: 1 is Nome, 5 is Totale, 6 is Data.
      INF_CAMPI& c = a->DatiCampi[std::size_t(i)];
      c.NomeCampo = QString::fromUtf8(campi[i - 1].nome);
      c.LunghCampo = campi[i - 1].lunghezza;
      c.NUMOK = campi[i - 1].tipo;
      c.ARRNM = campi[i - 1].formato;
      c.InizioCampo = inizio;
      // Fields lie end to end with no gap: the starts come out as 1, 21, 41, 51, 61 and 69.
      // Changing one length moves every field after it.
      inizio += c.LunghCampo;
    }
    // Has to agree with the number of slots filled by the loop; the clipboard test expects one
    // line for each of these six fields.
    a->Arita = 6;
    a->TP_ARC = 1;
  }
  RecArchivio* A() const { return a_->p; }
  // Owns the context that A() reaches into, so A() may be called only after SetUp has run.
  // GoogleTest builds a new fixture for each test, so changes made to the archive's fields do not
  // carry over.
  std::unique_ptr<test::ContestoProva> a_;
};

TEST_F(ValoriEditor, ShorthandsOfAValueCell) {
  const QStringList righe = {QStringLiteral("alfa"), QStringLiteral("beta"),
                             QStringLiteral("gamma")};
  // Rows count from 0 here, and value() gives an empty string for a row outside the list instead
  // of failing.
  const auto valore = [&righe](int r) { return righe.value(r); };
  const struct {
    const char* nome;
    const char* testo;
    int riga;
    const char* atteso;
  } casi[] = {{"piu_sulla_prima_riga_resta", "+", 0, "+"},
              {"piu_copia_la_riga_sopra", "+", 2, "beta"},
              {"doppio_piu_e_numero", "++3", 0, "gamma"},
              {"doppio_piu_fuori_dalle_righe", "++9", 0, "++9"},
              {"doppio_piu_e_lettera", "++a", 1, "++a"},
              {"spazi_e_controlli_tolti", "  val\tore  ", 1, "valore"}};
  // A lone "+" takes the row above, so row 2 gets row 1, "beta", and row 0 has nothing to copy.
  // The number after "++" counts from 1: "++3" reads index 2, "gamma". "++9" is beyond the 3 rows
  // passed as the count and stays as typed.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ValoreInserito(QString::fromUtf8(c.testo), c.riga, 3, valore),
              QString::fromUtf8(c.atteso));
  }
}

// The last case shows why blanks go before the cut: "12 34 56 78 90" becomes "1234567890" and then
// its first 8 characters, "12345678". Cutting first would keep "12 34 56", only six digits. That
// call also passes no error string although the value is shortened.
TEST_F(ValoriEditor, FormattingByTheFieldsKind) {
  QString errore;
  EXPECT_EQ(FormattaValoreCampo(A(), 3, QStringLiteral("2,5"), false, &errore),
            FormattaNumero(2, false, 2.5));
  EXPECT_TRUE(errore.isEmpty());
  // A number that does not read stays as typed and is told.
  EXPECT_EQ(FormattaValoreCampo(A(), 3, QStringLiteral("abc"), false, &errore),
            QStringLiteral("abc"));
  EXPECT_TRUE(errore.contains(QStringLiteral("valore numerico errato"))) << errore.toStdString();
  // A date in a field of 8 characters takes a two-digit year.
  errore.clear();
  // The full form "03/04/2024" needs 10 characters and the field holds 8, so the century is
  // dropped while day and month are still padded to two digits.
  EXPECT_EQ(FormattaValoreCampo(A(), 6, QStringLiteral("3/4/2024"), false, &errore),
            QStringLiteral("03/04/24"));
  // Too long: cut, and told.
  EXPECT_EQ(FormattaValoreCampo(A(), 1, QString(25, QLatin1Char('x')), false, &errore),
            QString(20, QLatin1Char('x')));
  EXPECT_TRUE(errore.contains(QStringLiteral("troppo lungo")));
  // The fiscal fields lose their blanks before being cut.
  EXPECT_EQ(FormattaValoreCampo(A(), 5, QStringLiteral("12 34 56 78 90"), true, nullptr),
            QStringLiteral("12345678"));
}

TEST_F(ValoriEditor, FiscalChecksOfACommittedValue) {
  const struct {
    const char* nome;
    const char* valore;
    bool piva;
    bool cf;
    QStringList atteso;
  } casi[] = {
      {"partita_iva_valida", "12345670017", true, false, {}},
      {"partita_iva_cifra_errata", "12345670018", true, false, {"Partita IVA errata"}},
      {"partita_iva_lunghezza_errata", "123456700", true, false, {"Partita IVA errata"}},
      {"zeri", "00000000000", true, true, {}},
      {"nove", "99999999999", true, false, {}},
      {"codice_fiscale_valido", "RSSMRA80A01H501U", false, true, {}},
      {"codice_fiscale_minuscolo", "rssmra80a01h501u", false, true, {}},
      {"codice_fiscale_errato", "RSSMRA80A01H501X", false, true, {"Codice Fiscale errato"}},
      {"codice_fiscale_numerico", "12345670017", false, true, {}},
      {"campo_unico_entrambi_errati", "XYZ", true, true, {"Dati Fiscali errati"}},
      {"campo_unico_partita_iva", "12345670017", true, true, {}},
      {"campo_unico_codice_fiscale", "RSSMRA80A01H501U", true, true, {}},
      {"vuoto", "", true, false, {}},
  };
  // For 1234567001 the digits in odd places add to 16 and the doubled ones in even places, less 9
  // when above 9, to 17. The sum 33 needs 7 to reach the next ten, so a final 7 passes and 8
  // fails. Eleven nines would need a final 0, yet they are accepted as a special value. With both
  // flags set, either kind of code is enough, and a value that is neither gives one joint message
  // instead of two.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ErroriFiscali(QString::fromUtf8(c.valore), c.piva, c.cf), c.atteso);
  }
}

TEST_F(ValoriEditor, FormulasOfTheEditor) {
  QStringList valori = {QStringLiteral("Mario"),
                        QStringLiteral("Rossi"),
                        QStringLiteral("2"),
                        QStringLiteral("3,5"),
                        QString(),
                        QString()};
  // Turns the 1-based field number into a list index. The list is captured by reference, so the
  // later changes to valori[3] and valori[0] are seen by the calls that follow them.
  const auto valore = [&valori](int p) { return valori.value(p - 1); };
  // Text: "=", a name, a blank and another name; names match in any case, values keep theirs.
  EXPECT_EQ(CalcolaFormulaEditor(A(), 1, QStringLiteral("=[Nome] [cognome]"), QString(), valore),
            QStringLiteral("Mario Rossi"));
  // A product of two numeric fields on a numeric field, formatted by its code.
  EXPECT_EQ(CalcolaFormulaEditor(A(), 5, QStringLiteral("[QTA]*[PREZZO]"), QString(), valore),
            FormattaNumero(2, false, 7.0));
  // A blank number counts as 0.
  valori[3].clear();
  // With the price blank this is 2 + 0. In the next case 2 - 5 gives -3, so the current "9" passed
  // as the fourth argument is returned.
  EXPECT_EQ(CalcolaFormulaEditor(A(), 5, QStringLiteral("[QTA]+[PREZZO]"), QString(), valore),
            FormattaNumero(2, false, 2.0));
  // RISPOS keeps the current value when the result is not positive.
  EXPECT_EQ(
      CalcolaFormulaEditor(A(), 5, QStringLiteral("RISPOS [QTA]-5"), QStringLiteral("9"), valore),
      QStringLiteral("9"));
  // A formula that does not evaluate leaves its substituted text.
  EXPECT_EQ(CalcolaFormulaEditor(A(), 5, QStringLiteral("[QTA]*[NOME]"), QString(), valore),
            QStringLiteral("2*Mario"));
  // A value holding a field's own tag is put in once and never searched again.
  valori[0] = QStringLiteral("[NOME][COGNOME]");
  EXPECT_EQ(CalcolaFormulaEditor(A(), 2, QStringLiteral("=[NOME]-[COGNOME]"), QString(), valore),
            QStringLiteral("[NOME][COGNOME]-Rossi"));
  // A name that is no field stays.
  EXPECT_EQ(CalcolaFormulaEditor(A(), 2, QStringLiteral("=[ALTRO]"), QString(), valore),
            QStringLiteral("[ALTRO]"));
  EXPECT_TRUE(FormulaAttiva(QStringLiteral("=1")));
  // A bracket is enough even without a leading "=", which is how the product and sum formulas
  // above are written.
  EXPECT_TRUE(FormulaAttiva(QStringLiteral("x[y]")));
  EXPECT_FALSE(FormulaAttiva(QStringLiteral("testo")));
}

TEST_F(ValoriEditor, TextTransformationsOfTheContextMenu) {
  const struct {
    int tag;
    const char* testo;
    const char* atteso;
  } casi[] = {{1, "via Roma", "VIA ROMA"},     {2, "VIA Roma", "via roma"},
              {3, "VIA ROMA", "Via roma"},     {6, "Tel. 051-123", "051123"},
              {7, "Via Roma 12", "Via Roma "}, {8, "A-1 b.2", "A1b2"}};
  // Tag 3 lowers everything but the first letter, tag 6 keeps only digits, tag 7 removes only
  // digits, so the blank before "12" remains, and tag 8 keeps letters and digits.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(TrasformaTestoMenu(QString::fromUtf8(c.testo), c.tag), QString::fromUtf8(c.atteso));
  }
  EXPECT_EQ(TrasformaTestoMenu(QStringLiteral("Rossi Mario"), 5), QStringLiteral("Mario Rossi"));
}

TEST_F(ValoriEditor, TheAddressALinkOpens) {
  EXPECT_EQ(IndirizzoLink(QStringLiteral(" www.esempio.it ")),
            QStringLiteral("http://www.esempio.it"));
  EXPECT_EQ(IndirizzoLink(QStringLiteral("https://esempio.it")),
            QStringLiteral("https://esempio.it"));
  // Without a dot the value is searched on the web: it is never run as a program.
  const QUrl ricerca(IndirizzoLink(QStringLiteral("rm -rf")));
  EXPECT_EQ(ricerca.scheme(), QStringLiteral("https"));
  // Decoding fully turns "%20" back into a blank. A query that wrote the blank as "+" would not
  // match, because QUrl does not read "+" as a blank.
  EXPECT_TRUE(ricerca.query(QUrl::FullyDecoded).contains(QStringLiteral("rm -rf")));
  EXPECT_EQ(TestoLunghezza(5, 30), QStringLiteral("Lung. 5/30"));
}

TEST_F(ValoriEditor, CharactersTheRecordFileCannotHold) {
  EXPECT_EQ(CaratteriNonSalvabili(QStringLiteral("Città € ok")), QString());
  // Each offending character is listed once, in order of first appearance: the second tick adds
  // nothing, and the blanks and "a" are left out.
  EXPECT_EQ(CaratteriNonSalvabili(QStringLiteral("✓ a ✓ ω")), QStringLiteral("✓ω"));
}

// --- The side panel.

TEST(PannelliEditor, ColoursNamedByAValue) {
  EXPECT_EQ(NumeroColoreValore(QStringLiteral("Rosso #255")), 255);
  EXPECT_EQ(NumeroColoreValore(QStringLiteral("50")), 50);
  // With several "#" the last number wins. A bare number is read whole, and text without a number
  // gives 0.
  EXPECT_EQ(NumeroColoreValore(QStringLiteral("a #1 b #2000")), 2000);
  EXPECT_EQ(NumeroColoreValore(QStringLiteral("nessuno")), 0);
  const struct {
    const char* nome;
    int sfondo;
    bool gestita;
    int oggi;
    int scadenza;
    bool marca;
    int atteso;
  } casi[] = {
      {"senza_scadenze", 255, false, 0, 0, false, 255},
      {"scadenza_vuota_e_scaduta", 0, true, 1000, 0, false, 0xCCCEFF},
      {"non_ancora_scaduta_toglie_il_colore", 0x123456, true, 1000, 2000, false, 0},
      {"non_ancora_scaduta_con_marca", 0, true, 1000, 2000, true, 0xB5D5DD},
      {"scaduta_tiene_il_colore", 0x123456, true, 2000, 1000, false, 0x123456},
      {"numero_basso_sopprime", 50, true, 2000, 1000, false, 50},
  };
  // Without expiry handling the background passes through unchanged. With it, a date still ahead
  // (2000 after 1000) drops the record's own colour, giving 0 or the marked shade. Once past, the
  // own colour stays, and only a background of 0 is replaced by the default; 50 is not 0, so it
  // suppresses that default.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ColoreSfondoRecord(c.sfondo, c.gestita, c.oggi, c.scadenza, c.marca), c.atteso);
  }
  EXPECT_EQ(ColoreMarcheTesto(QStringLiteral("x <ColBlue> <ColRed>")), 0xD0DFFF);
  EXPECT_EQ(ColoreMarcheTesto(QStringLiteral("x <ColViola>")), 0xEEA8D9);
  // No mark gives -1 and not 0, since 0 is itself a valid colour number.
  EXPECT_EQ(ColoreMarcheTesto(QStringLiteral("x")), -1);
}

TEST(PannelliEditor, FolderNamesOfAnElement) {
  ELEM e;
  e.CodiceInt = 42;
  EXPECT_EQ(NomeCartellaElemento(QStringLiteral(" Rossi Srl "), &e), QStringLiteral("Rossi Srl"));
  // A name of blanks counts as missing, so the code takes its place, padded with zeros to six
  // digits. With neither name nor element the fixed "Def" is used.
  EXPECT_EQ(NomeCartellaElemento(QStringLiteral("   "), &e), QStringLiteral("000042"));
  EXPECT_EQ(NomeCartellaElemento(QString(), nullptr), QStringLiteral("Def"));
}

TEST(PannelliEditor, SupportClockAndTotals) {
  EXPECT_EQ(MinutiSostegno(0), 1);
  EXPECT_EQ(MinutiSostegno(30), 1);
  // A started minute counts as whole: 125 seconds are 2 minutes and 5 seconds, hence 3, and even 0
  // seconds count as 1. No case here falls on an exact multiple of 60.
  EXPECT_EQ(MinutiSostegno(125), 3);
  EXPECT_EQ(TempoSostegno(125), QStringLiteral("2:05"));
  // Only the third argument changes across these calls: 0, 10, 20 and 40 each bring a different
  // mark. The exact limits between those values are not fixed by this test.
  EXPECT_TRUE(RiepilogoSostegno(60, 600, 0).contains(QStringLiteral(" ### ")));
  EXPECT_TRUE(RiepilogoSostegno(60, 600, 40).contains(QStringLiteral(" + ")));
  EXPECT_TRUE(RiepilogoSostegno(60, 600, 10).contains(QStringLiteral("<ColRed>")));
  EXPECT_TRUE(RiepilogoSostegno(60, 600, 20).contains(QStringLiteral("<ColBlue>")));
  EXPECT_TRUE(RiepilogoSostegno(60, 600, 20).startsWith(QStringLiteral("1:00/10:00 ")));
  // Starts as 22 empty strings, so the positions filled below exist; the text takes the name from
  // 0, the "BO-40100" pair from 4 and 5, and the two telephones from 16 and 18.
  QStringList campi(22);
  campi[0] = QStringLiteral("Rossi Srl");
  campi[4] = QStringLiteral("BO");
  campi[5] = QStringLiteral("40100");
  campi[16] = QStringLiteral("051 1");
  campi[18] = QStringLiteral("333 2");
  EXPECT_EQ(
      TestoIdentificazione(QStringLiteral("01/02/2024 10:00"), campi, QStringLiteral("Anna")),
      QStringLiteral("[01/02/2024 10:00] Tel a: Rossi Srl Lic BO-40100 Tel 051 1 - 333 2 @Anna"));
}

TEST_F(ValoriEditor, TheClipboardFileLinesRoundTripAndMatchByName) {
  const QStringList valori = {QStringLiteral(" Mario "), QStringLiteral("Ros\tsi"),
                              QStringLiteral("2")};
  // A tab separates value from name on each line, so the tab inside "Ros\tsi" has to go or the
  // line would split in the wrong place. Only three values are given for six fields; the others
  // are written empty, still with their names.
  const QStringList righe = RigheAppuntiAnagrafica(A(), valori);
  // Asserted, not just expected, because the lines below index up to 5 and would read past a
  // shorter list.
  ASSERT_EQ(righe.size(), 6);
  EXPECT_EQ(righe[0], QStringLiteral("Mario\tNome"));
  EXPECT_EQ(righe[1], QStringLiteral("Rossi\tCognome"));
  EXPECT_EQ(righe[5], QStringLiteral("\tData"));
  // Another archive's file: matched by name, any case; a line without a name lands on its
  // line number; unmatched lines are dropped; values cut to the field.
  const QStringList altro = {QStringLiteral("Bianchi\t  COGNOME "), QStringLiteral("x\tCittà"),
                             QStringLiteral("Luca"),
                             QString(25, QLatin1Char('n')) + QStringLiteral("\tnome")};
  const auto letti = ValoriAppuntiAnagrafica(A(), altro);
  ASSERT_EQ(letti.size(), 3u);
  EXPECT_EQ(letti[0], std::make_pair(2, QStringLiteral("Bianchi")));
  EXPECT_EQ(letti[1], std::make_pair(3, QStringLiteral("Luca")));
  EXPECT_EQ(letti[2], std::make_pair(1, QString(20, QLatin1Char('n'))));
}

TEST(NomiEditor, HelpPagesByModeAndKind) {
  EXPECT_EQ(PaginaHelpEditor(-1, AArticoli78),
            QStringLiteral("anagrafica\\inserisci_articoli.html"));
  EXPECT_EQ(PaginaHelpEditor(0, AClienti7), QStringLiteral("anagrafica\\modifica_clienti.html"));
  EXPECT_EQ(PaginaHelpEditor(1, AFornitori7),
            QStringLiteral("anagrafica\\visualizza_fornitori.html"));
  EXPECT_EQ(PaginaHelpEditor(1, APersonale78),
            QStringLiteral("anagrafica\\visualizza_elemento.html"));
  // Modes -1, 0, 1 and 2 insert, modify, view and delete. A kind without pages of its own falls
  // back to the generic element page, whose name is plural only for deletion.
  EXPECT_EQ(PaginaHelpEditor(2, APersonale78),
            QStringLiteral("anagrafica\\cancella_elementi.html"));
  EXPECT_EQ(PaginaHelpEditor(-1, APersonale78),
            QStringLiteral("anagrafica\\inserisci_elemento.html"));
  EXPECT_EQ(TestoCodiceAutomatico(11, 4), QStringLiteral("0011"));
  // The width is a minimum: 11 is padded to "0011", but a longer code is kept whole, since cutting
  // it would give a different code.
  EXPECT_EQ(TestoCodiceAutomatico(123456, 4), QStringLiteral("123456"));
}

}  // namespace
}  // namespace qo
