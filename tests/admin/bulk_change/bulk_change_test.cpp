// The quick change of one registry field over the selected elements, on the standard
// registries of a fresh data folder. Expected values are worked out by hand from the rules of
// each kind of change (EAN check digits by the weights 3-1, the region table, the formats).

#include "admin/bulk_change_engine.h"
#include "admin/bulk_change_window.h"
#include "admin/registry_tools.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "registry/values/progressive_codes.h"
#include "registry/windows/search_window.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"
#include "warehouse/warehouse_journal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Tests build rows with Clienti, run EseguiModificaRapida or the window on them, then compare what
// Valori reads back. Valori goes through the record file, so a change made just to the list in
// memory would not pass. CampoTesto finds a target by its properties, so the tests do not depend
// on fixed field numbers.
class ModificaRapidaTest : public test::RegistriStandardTest {
 protected:
  // Appends customers whose company name (field 1) and, when given, field numero hold the
  // values, reloads and selects them all.
  RecArchivio* Clienti(std::initializer_list<std::pair<const char*, const char*>> righe,
                       int numero) {
    // The returned pointer is the global customer registry itself, not a copy, so what a test
    // changes in its options or selection is seen by all code using ArchivioClienti.
    RecArchivio* a = ArchivioClienti;
    for (const auto& [nome, valore] : righe) {
      // A null value leaves the second field out of the row altogether. Callers whose rows are all
      // null pass 0 as numero, which is then not used.
      if (valore != nullptr)
        Aggiungi(a, {{1, nome}, {numero, valore}});
      else
        Aggiungi(a, {{1, nome}});
    }
    // The reload has to come before the selection, because SelezionaTutti walks the list in memory
    // and must find the rows just appended there.
    Ricarica(a);
    SelezionaTutti(a);
    return a;
  }
  static void SelezionaTutti(RecArchivio* a) {
    // PElemtr is set to the head of the list along with the ValidoSel flags, so that the selected
    // elements are counted from the first one. An empty list is simply left without flags.
    a->PElemtr = a->PE;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
  }
  // The field of every element, as the record file holds it, in list order.
  static QStringList Valori(RecArchivio* a, int campo) {
    QStringList valori;
    // EXPECT_TRUE is used because ASSERT_TRUE expands to a plain return, which a function
    // returning a QStringList cannot contain. A failed opening is therefore reported, but the loop
    // still runs.
    EXPECT_TRUE(ApriArchivio(a, false, true));
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      QString testo;
      // NUM_REC links the list to the file: the list gives the order, the record number gives the
      // place to read. After a sort or reload the two can differ from position to position.
      LeggiAnagrafica(a, e->NUM_REC, testo);
      valori << LeggiCampoPulito(a, REC_254{testo}, campo);
    }
    ChiudiArchivio(a);
    return valori;
  }
  // A text field of the registry other than the key fields, at least lunghezza long.
  static int CampoTesto(RecArchivio* a, int lunghezza) {
    // Fields count from 1 up to and including Arita, which leaves 0 free to mean that no field
    // fits. A test should check for 0 before using the result as an index into DatiCampi.
    for (int i = 1; i <= a->Arita; ++i) {
      const INF_CAMPI& c = a->DatiCampi[std::size_t(i)];
      // Numeric fields (NUMOK) and those with ARRNM set are passed over, as are active fields 1
      // and 5, which the tests use as company name and province. A list position above 0 is needed
      // because formulas and the window's combo boxes address fields by that position.
      if (c.NUMOK == 0 && c.LunghCampo >= lunghezza && c.ARRNM == 0 && i != NumCampoAttivo(a, 1) &&
          i != NumCampoAttivo(a, 5) && PosizioneElencoDaCampo(a, i) > 0)
        return i;
    }
    return 0;
  }
};

// --- Formula references.

TEST(RiferimentiFormulaTest, LongestReferenceInRangeWritenWithTwoDigitsAtLeast) {
  struct Caso {
    const char* nome;
    const char* formula;
    int campi;
    std::vector<int> posizioni;
  };
  // The same text depends on the number of fields: "@100+1" gives 100 among 120 fields but 10
  // among 50, where the last 0 stays ordinary text. "@12" among 11 fields gives nothing, since
  // falling back to the single digit 1 is not allowed.
  const Caso casi[] = {
      {"two digits", "@03*2", 5, {3}},
      {"three digits among more than 99 fields", "@100+1", 120, {100}},
      {"three digits out of range read as two and a digit", "@100+1", 50, {10}},
      {"one digit is no reference", "@3+@03", 5, {3}},
      {"leading zeros beyond two digits", "@007", 10, {}},
      {"beyond the fields", "@12", 11, {}},
      {"several", "(@01+@02)/@01", 2, {1, 2, 1}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    std::vector<int> trovate;
    // References come back in the order of the formula and repeats are kept, so "(@01+@02)/@01"
    // yields 1, 2, 1. Substitution relies on having one entry for each occurrence.
    for (const RiferimentoFormula& r : RiferimentiFormula(QString::fromUtf8(c.formula), c.campi))
      trovate.push_back(r.posizione);
    EXPECT_EQ(trovate, c.posizioni);
  }
}

TEST(RiferimentiFormulaTest, ValuesLoseThousandsSeparatorsOnlyWhenComputed) {
  const QString formula = QStringLiteral("@03*2+@01");
  const auto rif = RiferimentiFormula(formula, 5);
  // Field 3 has blanks around it and a thousands separator, while the other fields are empty, so
  // one formula covers trimming, separator removal and the missing value.
  const auto valore = [](int p) { return p == 3 ? QStringLiteral(" 1.234,50 ") : QString(); };
  // For computing, " 1.234,50 " becomes 1234,50 and the empty field 1 becomes 0, which keeps the
  // expression well formed after the plus sign. With plain substitution the blanks still go, but
  // the dot stays and the empty field adds nothing.
  EXPECT_EQ(SostituisciRiferimenti(formula, rif, valore, true), QStringLiteral("1234,50*2+0"));
  EXPECT_EQ(SostituisciRiferimenti(formula, rif, valore, false), QStringLiteral("1.234,50*2+"));
  // "@100" among 120 fields is the value of field 100, not of field 10 followed by 0.
  const auto cento = RiferimentiFormula(QStringLiteral("@100"), 120);
  EXPECT_EQ(SostituisciRiferimenti(
                QStringLiteral("@100"), cento, [](int p) { return QString::number(p * 2); }, true),
            QStringLiteral("200"));
}

TEST(ParolaDaCopiareTest, FirstAndLastWordAndWhatTheTransferLeaves) {
  struct Caso {
    const char* nome;
    const char* sorgente;
    int tipo;
    char separatore;
    const char* parola;
    const char* resto;
  };
  // Types 2 and 4 take the first word, 3 and 5 the last. The function returns the rest for copies
  // as well as transfers; whether the source is rewritten is decided by the caller. Cutting
  // "ROSSI, MARIO" at the comma leaves the blank in " MARIO", whereas cutting the last word at a
  // blank drops that blank.
  const Caso casi[] = {
      {"first word", "ROSSI, MARIO", 2, ',', "ROSSI", " MARIO"},
      {"transfer of the first word", "ROSSI, MARIO", 4, ',', "ROSSI", " MARIO"},
      {"no separator: whole text, empty source", "ROSSI MARIO", 4, ',', "ROSSI MARIO", ""},
      {"last word without separator", "ROSSI MARIO", 3, ',', "ROSSI MARIO", ""},
      {"last word", "VIA DEI MILLE 5", 3, ' ', "5", "VIA DEI MILLE"},
      {"transfer of the last word", "VIA DEI MILLE 5", 5, ' ', "5", "VIA DEI MILLE"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    QString parola;
    QString resto;
    ParolaDaCopiare(QString::fromUtf8(c.sorgente), c.tipo, QLatin1Char(c.separatore), parola,
                    resto);
    EXPECT_EQ(parola, QString::fromUtf8(c.parola));
    EXPECT_EQ(resto, QString::fromUtf8(c.resto));
  }
  // The separator is the first character that is not a blank, so "  ,;" gives the comma and the
  // semicolon is ignored. With no character at all, the blank itself separates words.
  EXPECT_EQ(SeparatoreParole(QStringLiteral("  ,;")), QLatin1Char(','));
  EXPECT_EQ(SeparatoreParole(QString()), QLatin1Char(' '));
}

// --- Runs on the customers.

TEST_F(ModificaRapidaTest, ProgressiveFromZeroWritesBlankThenCountsAndPadsToMinimumLength) {
  RecArchivio* a = Clienti({{"Uno", nullptr}, {"Due", nullptr}, {"Tre", nullptr}}, 0);
  const int campo = CampoTesto(a, 5);
  ASSERT_GT(campo, 0);
  ParametriModificaRapida p;
  p.modo = MrProgressivo;
  p.campo = campo;
  p.numeroIniziale = 0;
  p.incremento = 1;
  EsitoModificaRapida esito = EseguiModificaRapida(a, p, {});
  EXPECT_EQ(esito.modificati, 3);
  // The number 0 is written as a blank but still takes its turn in the count, so the second
  // element gets 1 and not 0.
  EXPECT_EQ(Valori(a, campo), (QStringList{"", "1", "2"}));

  // The numbers are 8, 8+2=10 and 10+2=12, each filled with zeros on the left to three characters.
  p.lunghezzaMinima = 3;
  p.numeroIniziale = 8;
  p.incremento = 2;
  EseguiModificaRapida(a, p, {});
  EXPECT_EQ(Valori(a, campo), (QStringList{"008", "010", "012"}));

  // A minimum length beyond the field's length pads only up to it.
  p.lunghezzaMinima = 999;
  p.numeroIniziale = 7;
  EseguiModificaRapida(a, p, {});
  // The expected text has lunghezza - 1 zeros followed by the 7, so it fills the field exactly
  // whatever length CampoTesto happened to find.
  const int lunghezza = a->DatiCampi[std::size_t(campo)].LunghCampo;
  EXPECT_EQ(Valori(a, campo).first(), QString(lunghezza - 1, QLatin1Char('0')) + u'7');
}

TEST_F(ModificaRapidaTest, RandomIntervalOfOneNumberAndWrongIntervalRefusedBeforeAnyChange) {
  RecArchivio* a = Clienti({{"Uno", nullptr}, {"Due", nullptr}}, 0);
  const int campo = CampoTesto(a, 5);
  ParametriModificaRapida p;
  p.modo = MrCasuale;
  p.campo = campo;
  // With both ends at 5 the draw has one possible result, which makes a random change testable. It
  // also shows that the interval includes its ends.
  p.daNumero = 5;
  p.aNumero = 5;
  EXPECT_EQ(EseguiModificaRapida(a, p, {}).modificati, 2);
  EXPECT_EQ(Valori(a, campo), (QStringList{"5", "5"}));

  p.daNumero = 7;
  p.aNumero = 3;
  const EsitoModificaRapida esito = EseguiModificaRapida(a, p, {});
  EXPECT_FALSE(esito.eseguita);
  // The count of one also proves that the first, valid run showed no message, since the messages
  // are not cleared between the two runs.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(
      porta().messaggi.front().testo.contains(QStringLiteral("Intervallo Da 7 A 3 sbagliato")))
      << porta().messaggi.front().testo.toStdString();
  EXPECT_EQ(Valori(a, campo), (QStringList{"5", "5"}));
}

TEST_F(ModificaRapidaTest, ChecksBeforeAnyRecordIsTouched) {
  RecArchivio* a = Clienti({{"Uno", nullptr}}, 0);
  const int campo = CampoTesto(a, 5);
  struct Caso {
    const char* nome;
    ParametriModificaRapida p;
    const char* messaggio;
  };
  ParametriModificaRapida senzaCampo;
  ParametriModificaRapida copiaSenzaOrigine;
  copiaSenzaOrigine.modo = MrCopia;
  copiaSenzaOrigine.campo = campo;
  ParametriModificaRapida formulaVuota;
  formulaVuota.modo = MrCalcola;
  formulaVuota.campo = campo;
  formulaVuota.formula = QStringLiteral("  ");
  // This copy still has the blank formula, yet it expects the message about the missing choice.
  // The check on calcolo must therefore come before the check on the formula.
  ParametriModificaRapida nessunaScelta = formulaVuota;
  nessunaScelta.calcolo = -1;
  const Caso casi[] = {
      {"no target", senzaCampo, "Campo non definito"},
      {"copy without source", copiaSenzaOrigine, "Campo non definito"},
      {"blank formula", formulaVuota, "Formula non definita"},
      {"neither formula nor conversion", nessunaScelta, "Nessuna scelta effettuata"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    NuoviMessaggi();  // the same error is shown again
    EXPECT_FALSE(EseguiModificaRapida(a, c.p, {}).eseguita);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(porta().messaggi.front().testo.contains(QString::fromUtf8(c.messaggio)))
        << porta().messaggi.front().testo.toStdString();
  }
  EXPECT_EQ(Valori(a, campo), QStringList{""});
}

TEST_F(ModificaRapidaTest, CopyFirstWordAndTransferLeavesTheRestInTheSource) {
  RecArchivio* a = ArchivioClienti;
  const int origine = CampoTesto(a, 20);
  ASSERT_GT(origine, 0);
  int destinazione = 0;
  // The search starts after origine, so source and destination cannot be the same field. The test
  // on destinazione in the loop condition stops it at the first match.
  for (int i = origine + 1; i <= a->Arita && destinazione == 0; ++i) {
    const INF_CAMPI& c = a->DatiCampi[std::size_t(i)];
    if (c.NUMOK == 0 && c.LunghCampo >= 10 && c.ARRNM == 0 && i != NumCampoAttivo(a, 5) &&
        PosizioneElencoDaCampo(a, i) > 0)
      destinazione = i;
  }
  ASSERT_GT(destinazione, 0);
  Aggiungi(a, {{1, "A"}});
  Aggiungi(a, {{1, "B"}});
  Ricarica(a);
  SelezionaTutti(a);
  // The sources written through the engine's constant mode.
  ParametriModificaRapida c;
  c.modo = MrCostante;
  c.campo = origine;
  c.costante = QStringLiteral("ROSSI, MARIO");
  EseguiModificaRapida(a, c, {});
  // The constant was written to both elements first. From here on the second one is unselected and
  // serves as the control: its source must keep "ROSSI, MARIO" and its destination must stay blank
  // through the runs that follow.
  a->PE->Psucc->ValidoSel = false;

  ParametriModificaRapida p;
  p.modo = MrCopia;
  p.campo = destinazione;
  p.campoOrigine = origine;
  p.tipoCopia = 2;
  p.separatore = QStringLiteral(" ,");
  EseguiModificaRapida(a, p, {});
  EXPECT_EQ(Valori(a, destinazione), (QStringList{"ROSSI", ""}));
  EXPECT_EQ(Valori(a, origine), (QStringList{"ROSSI, MARIO", "ROSSI, MARIO"}));

  // Type 4 writes the same word as type 2 but also puts the rest back in the source. The rest "
  // MARIO" is read back as "MARIO", because the leading blank does not survive.
  p.tipoCopia = 4;
  EseguiModificaRapida(a, p, {});
  EXPECT_EQ(Valori(a, destinazione), (QStringList{"ROSSI", ""}));
  EXPECT_EQ(Valori(a, origine), (QStringList{"MARIO", "ROSSI, MARIO"}));

  // Prefix and suffix with the blanks, then the blanks removed.
  p.tipoCopia = 6;
  // The source holds just "MARIO" after the transfer, so the order of these runs matters. The
  // result has a blank before "jr" although the suffix carries none, and togliSpazi then removes
  // the inner blanks as well.
  p.prefisso = QStringLiteral(" Sig. ");
  p.suffisso = QStringLiteral("jr");
  EseguiModificaRapida(a, p, {});
  EXPECT_EQ(Valori(a, destinazione).first(), QStringLiteral("Sig. MARIO jr"));
  p.togliSpazi = true;
  EseguiModificaRapida(a, p, {});
  EXPECT_EQ(Valori(a, destinazione).first(), QStringLiteral("Sig.MARIOjr"));
}

TEST_F(ModificaRapidaTest, FormulaComputesOrSubstitutesAndLeavesFailingElementsUnchanged) {
  RecArchivio* a = Clienti({{"Uno", nullptr}, {"Due", nullptr}}, 0);
  const int campo = CampoTesto(a, 20);
  ASSERT_GT(campo, 0);
  const int posizione = PosizioneElencoDaCampo(a, campo);
  ParametriModificaRapida c;
  c.modo = MrCostante;
  c.campo = campo;
  c.costante = QStringLiteral("1.234,50");
  EseguiModificaRapida(a, c, {});

  // Formulas refer to the position in the field list, not to the field number, and need at least
  // two digits: position 7 must be written as "@07", because "@7" would not be recognised.
  const QString rif = QLatin1Char('@') + QString::number(posizione).rightJustified(2, u'0');
  ParametriModificaRapida p;
  p.modo = MrCalcola;
  p.campo = campo;
  p.formula = rif + QStringLiteral("*2");
  p.soloSostituzione = true;
  EseguiModificaRapida(a, p, {});
  EXPECT_EQ(Valori(a, campo), (QStringList{"1.234,50*2", "1.234,50*2"}));

  // The substitution run left "1.234,50*2" in the field the formula reads, so the constant is
  // written again before computing. Then 1234,50*2 gives 2469, written without separator or
  // decimals.
  EseguiModificaRapida(a, c, {});
  p.soloSostituzione = false;
  EXPECT_EQ(EseguiModificaRapida(a, p, {}).modificati, 2);
  EXPECT_EQ(Valori(a, campo), (QStringList{"2469", "2469"}));  // text field: format code 0

  // Unbalanced parentheses: one error shown, one question, both elements left as they were
  // and counted.
  porta().messaggi.clear();
  // One Yes is enough for both elements: the error and the question appear at the first failure,
  // and the second failure is merely counted. That makes two messages but two formula errors.
  porta().Rispondi(1);
  p.formula = QStringLiteral("(") + rif + QStringLiteral("*2");
  EsitoModificaRapida esito = EseguiModificaRapida(a, p, {});
  EXPECT_EQ(esito.modificati, 0);
  EXPECT_EQ(esito.erroriFormula, 2);
  EXPECT_FALSE(esito.interrotta);
  EXPECT_EQ(porta().messaggi.size(), 2u);
  EXPECT_EQ(porta().messaggi.back().testo, QStringLiteral("Continuo trasformazione"));
  EXPECT_EQ(Valori(a, campo), (QStringList{"2469", "2469"}));

  // Answered No: the walk ends at the first failing element.
  porta().Rispondi(2);
  esito = EseguiModificaRapida(a, p, {});
  EXPECT_TRUE(esito.interrotta);
  EXPECT_EQ(esito.erroriFormula, 1);
  EXPECT_EQ(Valori(a, campo), (QStringList{"2469", "2469"}));
}

TEST_F(ModificaRapidaTest, BarcodesAreTheNextValidEansAndTheCounterIsSaved) {
  RecArchivio* a = Clienti({{"Uno", nullptr}, {"Due", nullptr}}, 0);
  const int campo = CampoTesto(a, 13);
  ParametriModificaRapida p;
  p.modo = MrProgressivo;
  p.tipoProgressivo = MrCodiceBarre;
  p.campo = campo;
  a->DAT.UltimoCodBar = 21000000.0;
  // 2100000c: 2*3+1 = 7, check 3; 2100001c: 2*3+1+1*3 = 10, check 0.
  EXPECT_EQ(EseguiModificaRapida(a, p, {}).modificati, 2);
  EXPECT_EQ(Valori(a, campo), (QStringList{"21000003", "21000010"}));
  EXPECT_EQ(a->DAT.UltimoCodBar, 21000010.0);
  // The counter in memory is cleared first, so the value found after LoadDatiArchMulti can have
  // come from the saved options alone.
  a->DAT.UltimoCodBar = 0.0;
  LoadDatiArchMulti(a);
  EXPECT_EQ(a->DAT.UltimoCodBar, 21000010.0);

  // A counter of nine digits, or one that would pass eight digits on the way (99999995 is the
  // last EAN-8), gives no code at all: nothing is written.
  for (double contatore : {123456789.0, 99999990.0}) {
    SCOPED_TRACE(contatore);
    NuoviMessaggi();
    a->DAT.UltimoCodBar = contatore;
    EXPECT_FALSE(EseguiModificaRapida(a, p, {}).eseguita);
    EXPECT_EQ(porta().messaggi.size(), 1u);
    EXPECT_EQ(a->DAT.UltimoCodBar, contatore);
    EXPECT_EQ(Valori(a, campo), (QStringList{"21000003", "21000010"}));
  }
}

// In network mode the counter is taken from its counter file (another station may have issued
// codes since this one loaded the options) and written back to it.
TEST_F(ModificaRapidaTest, NetworkBarcodesContinueFromTheCounterFile) {
  RecArchivio* a = Clienti({{"Uno", nullptr}}, 0);
  const int campo = CampoTesto(a, 13);
  ModoReteStazione(false);
  a->DAT.InsCodBarAutoOk = true;  // the counter file is kept only with automatic barcodes
  a->DAT.UltimoCodBar = 21000010.0;
  ASSERT_TRUE(Save_CodiceNumProg(a, true));
  // Memory is now behind the counter file, as on a station that loaded its options earlier. Going
  // on from memory would give 21000003; going on from the file gives 21000027.
  a->DAT.UltimoCodBar = 21000000.0;
  ParametriModificaRapida p;
  p.modo = MrProgressivo;
  p.tipoProgressivo = MrCodiceBarre;
  p.campo = campo;
  // 2100001c has its check digit 0 only; 2100002c: 2*3+1+2*3 = 13, check 7.
  EXPECT_EQ(EseguiModificaRapida(a, p, {}).modificati, 1);
  EXPECT_EQ(Valori(a, campo), QStringList{"21000027"});
  a->DAT.UltimoCodBar = 0.0;
  Load_CodiceNumProg(a, true);
  EXPECT_EQ(a->DAT.UltimoCodBar, 21000027.0);
  // ModoRete is a global, so it is switched off again to keep network mode from leaking into the
  // tests that run later in the same process.
  ModoRete = false;
}

TEST_F(ModificaRapidaTest, RegionOfTheProvinceAndReplaceAndInternalCode) {
  // The lower case "rm" must still be found in the region table, while the unknown "XX" gives a
  // blank rather than an error or the province code itself.
  RecArchivio* a = Clienti({{"Uno", "MI"}, {"Due", "rm"}, {"Tre", "XX"}}, 5);
  const int provincia = NumCampoAttivo(a, 5);
  ASSERT_GT(provincia, 0);
  const int campo = CampoTesto(a, 20);
  ParametriModificaRapida p;
  p.modo = MrRegione;
  p.campo = campo;
  p.campoProvincia = provincia;
  EseguiModificaRapida(a, p, {});
  EXPECT_EQ(Valori(a, campo), (QStringList{"LOMBARDIA", "LAZIO", ""}));

  // The replacement works on the regions written by the run before and covers every occurrence in
  // the text: "LOMBARDIA" has two and becomes "LOMB-RDI-".
  p.modo = MrSostituisci;
  p.ricercare = QStringLiteral("A");
  p.sostituireCon = QStringLiteral("-");
  EseguiModificaRapida(a, p, {});
  EXPECT_EQ(Valori(a, campo), (QStringList{"LOMB-RDI-", "L-ZIO", ""}));

  p.modo = MrProgressivo;
  p.tipoProgressivo = MrCodiceInterno;
  p.lunghezzaMinima = 4;
  EseguiModificaRapida(a, p, {});
  QStringList attesi;
  // The expected values are taken from each element's CodiceInt, since internal codes are assigned
  // when the rows are added and the test does not fix them.
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
    attesi << QString::number(e->CodiceInt).rightJustified(4, u'0');
  EXPECT_EQ(Valori(a, campo), attesi);
}

// "Decodifica Tabella": the description of the source's code in the source field's lookup table.
TEST_F(ModificaRapidaTest, TableDecodingWritesTheDescriptionOfTheCode) {
  RecArchivio* a = Clienti({{"Uno", "MI"}, {"Due", "RM"}}, 5);
  const int provincia = NumCampoAttivo(a, 5);
  const int campo = CampoTesto(a, 20);
  const QString tabella = a->DatiCampi[std::size_t(provincia)].NFTAB.trimmed();
  ASSERT_FALSE(tabella.isEmpty());
  // The table's name comes from the source field's NFTAB, and the file alternates a line for the
  // code with a line for its description. It is closed before the run so that the buffered text is
  // on disk when the engine looks for it.
  QFile f(DirArchivi + u'/' + tabella + QStringLiteral(".tab"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("MI\r\nMilano\r\nRM\r\nRoma\r\n");
  f.close();
  ParametriModificaRapida p;
  p.modo = MrCopia;
  p.campo = campo;
  p.campoOrigine = provincia;
  p.tipoCopia = 11;
  EXPECT_EQ(EseguiModificaRapida(a, p, {}).modificati, 2);
  EXPECT_EQ(Valori(a, campo), (QStringList{"Milano", "Roma"}));
}

// --- The stock quantity of the articles.

TEST_F(ModificaRapidaTest, StockQuantityChangeWritesOneJournalEntryPerChangedArticle) {
  GiornoLavoro = 10;
  MeseLavoro = 4;
  AnnoLavoro = 2025;
  RecArchivio* a = ArchivioArticoli;
  const int quantita = NumCampoAttivo(a, 22);
  ASSERT_GT(quantita, 0);
  Aggiungi(a, {{1, "A1"}, {3, "Primo"}, {22, "2"}});
  Aggiungi(a, {{1, "A2"}, {3, "Secondo"}, {22, "5"}});
  Ricarica(a);
  SelezionaTutti(a);
  // The journal is counted before and after, so entries already there for 2025 do not matter. The
  // year must match AnnoLavoro set above.
  const int prima = ContaMovimentiPnotaMag(2025, true);
  ParametriModificaRapida p;
  p.modo = MrCostante;
  p.campo = quantita;
  p.costante = QStringLiteral("5");
  const EsitoModificaRapida esito = EseguiModificaRapida(a, p, {});
  // Both articles count as changed, but the second already had 5 in stock. Only the first, going
  // from 2 to 5, moves any quantity and so gets a journal entry.
  EXPECT_EQ(esito.modificati, 2);
  EXPECT_EQ(esito.movimentiMagazzino, 1);
  EXPECT_EQ(ContaMovimentiPnotaMag(2025, true), prima + 1);
}

// --- The window.

TEST_F(ModificaRapidaTest, WindowRunsTheChangeAfterTheKeyFieldQuestion) {
  RecArchivio* a = Clienti({{"Uno", nullptr}, {"Due", nullptr}}, 0);
  TFormArModR f(a);
  EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
      << test::DifettiAdattamento(f).join('\n').toStdString();
  // Without a remembered field the list starts on its last entry.
  EXPECT_EQ(f.ComboBox1->currentIndex(), f.ComboBox1->count() - 1);
  // List positions start at 1. ComboBox3 uses the position directly as its index, so it has one
  // entry ahead of the fields, while ComboBox1 needs the position minus 1. Mixing the two selects
  // the neighbouring field.
  EXPECT_EQ(f.ComboBox3->currentIndex(), PosizioneElencoDaCampo(a, NumCampoAttivo(a, 5)));
  EXPECT_TRUE(f.LabelPagina[0]->text().startsWith(QStringLiteral("Inserisce nel campo \"")));
  EXPECT_TRUE(f.LabelPagina[0]->text().contains(
      QStringLiteral(" dei 2 elementi ricercati il seguente valore")));
  EXPECT_EQ(f.RadioGroup1->Conta(), 7);  // the region item for customers

  f.ComboBox1->setCurrentIndex(PosizioneElencoDaCampo(a, NumCampoAttivo(a, 1)) - 1);
  f.Edit_Costante->setText(QStringLiteral("Nuovo"));
  // The answer is queued before the click because the question is asked inside BitBtn1Click.
  // Answer 2 is No and must leave the file untouched; answer 1 further down lets the same change
  // through.
  porta().Rispondi(2);
  f.BitBtn1Click();
  EXPECT_EQ(porta().messaggi.back().testo,
            QStringLiteral("Sei sicuro di voler modificare la Ragione Sociale"));
  EXPECT_EQ(Valori(a, NumCampoAttivo(a, 1)), (QStringList{"Uno", "Due"}));

  porta().Rispondi(1);
  f.CheckBox_succ->setChecked(true);
  f.BitBtn1Click();
  EXPECT_EQ(Valori(a, NumCampoAttivo(a, 1)), (QStringList{"Nuovo", "Nuovo"}));
  EXPECT_EQ(porta().messaggi.back().testo, QStringLiteral("Trasformazione archivio terminata"));

  // Choosing a page chooses the mode.
  f.PageControl1->setCurrentIndex(MrSostituisci);
  // Page indexes, radio items and the Mr constants share one numbering, so inserting a page or a
  // mode in one of them alone would break the link in both directions.
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), MrSostituisci);
  f.RadioGroup1->ImpostaItemIndex(MrCasuale);
  f.RadioGroup1Click();
  EXPECT_EQ(f.PageControl1->currentIndex(), MrCasuale);
  f.SpinEdit5->setValue(4);
  f.SpinEdit4Exit();
  EXPECT_EQ(f.SpinEdit4->value(), 5);
}

// The series: search, window and change repeat until the search is left without a choice; the
// field chosen is remembered for the next window on the same registry.
TEST_F(ModificaRapidaTest, SeriesRepeatsSearchAndWindowUntilTheSearchIsLeft) {
  RecArchivio* a = Clienti({{"Uno", nullptr}, {"Due", nullptr}}, 0);
  const int campo = NumCampoAttivo(a, 2);
  ASSERT_GT(campo, 0);
  int ricerche = 0;
  int finestre = 0;
  QString titolo;
  // The handlers stand in for the user whenever a dialog of that name opens. They capture locals
  // of this test by reference, so they must not run after it ends.
  porta().gestori[QStringLiteral("FormRicer")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRicer&>(d);
    titolo = f.windowTitle();
    // The first search picks row 1 and confirms; the second is rejected, which is the one way out
    // of the series. Hence two searches but a single change window.
    if (++ricerche == 1) {
      f.DrawGrid1->setCurrentCell(1, 0);
      test::Clicca(f, QStringLiteral("BitBtn3"));
    } else {
      d.reject();
    }
  };
  porta().gestori[QStringLiteral("FormArModR")] = [&](QDialog& d) {
    auto& f = static_cast<TFormArModR&>(d);
    ++finestre;
    EXPECT_GE(ContaSelezionati(a->PElemtr), 1);
    f.ComboBox1->setCurrentIndex(PosizioneElencoDaCampo(a, campo) - 1);
    f.Edit_Costante->setText(QStringLiteral("Serie"));
    f.BitBtn1Click();
  };
  ModificaRapidaAnagrafica(a, true);
  EXPECT_EQ(ricerche, 2);
  EXPECT_EQ(finestre, 1);
  EXPECT_TRUE(titolo.contains(QStringLiteral(" da modificare rapid."))) << titolo.toStdString();
  // The check looks for the value anywhere in the list, because which element stood on the chosen
  // row of the search grid is not fixed here.
  EXPECT_TRUE(Valori(a, campo).contains(QStringLiteral("Serie")));
  EXPECT_EQ(CampoModificaRapidaRicordato[1], campo);
  // The series leaves its own selection in PElemtr, so it is set back to the head of the list
  // before a new window is built on the registry.
  a->PElemtr = a->PE;
  TFormArModR f(a);
  EXPECT_EQ(f.CampoScelto(), campo);
}

}  // namespace
}  // namespace qo
