// New records from data at hand: the queue of preset values that other areas fill before
// InserisciAnagrafica, the preset record text, the record clipboard file shared by the
// stations, and the automatic code of a new record.

#include "registry/windows/record_copies.h"
#include "foundation/files/paths.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "record_editor_fixture.h"
#include "registry/archive/archive_options.h"
#include "registry/values/preset_values.h"
#include "registry/values/value_checks.h"

#include <QToolButton>

namespace qo {
namespace {

using test::Clicca;

// The tests here that fill the queue empty it first, because queued values outlive the calls that
// use them and would otherwise mix with the test's own.
class CopieAnagrafica : public test::EditorTest {};

TEST_F(CopieAnagrafica, TheQueueIsWrittenAsThreeListsAndResolvedOnTheArchive) {
  AzzeraValoriPreimpostati();
  AggiungiValore(QStringLiteral("Verdi|Spa"), 1);
  AggiungiValoreNonVuoto(QStringLiteral("   "), 3);  // blank: not queued
  AggiungiValoreNonVuoto(QStringLiteral("Via Po"), 3);
  AggiungiValorePreimpostato(QStringLiteral("seconda riga"), 3, 1);
  AggiungiValorePreimpostato(QStringLiteral("mai"), 0, 0);            // no field: not queued
  AggiungiValore(QStringLiteral("Gialli"), 1);                        // the later entry wins
  AggiungiValore(QString(500, QLatin1Char('z')), 2);                  // cut to the field
  AggiungiValorePreimpostato(QStringLiteral("sul campo 5"), 179, 5);  // field missing
  // The two refused values leave no piece in any list, so the nth piece of each list belongs to
  // the same entry. Six entries give six pieces.
  EXPECT_EQ(ListaCampiPreimpostati, QStringLiteral("1|3|3|1|2|179|"));
  // An offset of 0 is written as an empty piece, so only the third entry (1) and the sixth (5)
  // show a number.
  EXPECT_EQ(ListaScostamentiPreimpostati, QStringLiteral("||1|||5|"));
  // The bar inside "Verdi|Spa" was turned into a space; kept as it was, it would read as a
  // separator and shift every later value by one entry.
  EXPECT_TRUE(ListaValoriPreimpostati.startsWith(QStringLiteral("Verdi Spa|Via Po|seconda riga|")));

  RecArchivio* a = ArchivioClienti;
  const auto valori = ValoriPreimpostatiArchivio(a);
  ASSERT_EQ(valori.size(), 6u);
  EXPECT_EQ(valori[0].posizione, NumCampoAttivo(a, 1));
  EXPECT_EQ(valori[0].valore, QStringLiteral("Verdi Spa"));
  // The offset is added to the field's position, so this value lands one field after standard
  // field 3.
  EXPECT_EQ(valori[2].posizione, NumCampoAttivo(a, 3) + 1);
  EXPECT_EQ(valori[4].valore.size(), a->DatiCampi[std::size_t(NumCampoAttivo(a, 2))].LunghCampo);
  // Field 179 has no position in this archive, so the offset alone gives the position.
  EXPECT_EQ(valori[5].posizione, 5);
  // Applying does not empty the queue.
  EXPECT_EQ(ValoriPreimpostatiArchivio(a).size(), 6u);
  AzzeraValoriPreimpostati();
  EXPECT_TRUE(ValoriPreimpostatiArchivio(a).empty());
}

TEST_F(CopieAnagrafica, AQueuedRecordIsSavedWithoutTheWindow) {
  AzzeraValoriPreimpostati();
  AggiungiValore(QStringLiteral("Verdi Spa"), 1);
  AggiungiValore(QStringLiteral("Via Po"), 3);
  // Field 1 is queued twice on purpose: the result is still one record, while the queue counts
  // three entries at the end of the test.
  AggiungiValore(QStringLiteral("Verdi Spa"), 1);
  InserisciAnagrafica(ArchivioClienti, true, false, nullptr, true, false);
  EXPECT_TRUE(AnagraficaVariata);
  ASSERT_EQ(Nomi(ArchivioClienti).size(), 1);
  const ELEM* e = ArchivioClienti->PE;
  // The stored value has gone through the field's text transformation, so the expected text is put
  // through it too.
  EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioClienti, e, 3),
            TrasformaCampo(ArchivioClienti, QStringLiteral("Via Po"),
                           NumCampoAttivo(ArchivioClienti, 3)));
  // Read back from the record file, which shows that the element in the list also reached the
  // disk.
  EXPECT_EQ(RecordFile(ArchivioClienti).size(), 1u);
  // A caller that queues but does not ask for the queue leaves it for the next one.
  AllaFinestra([](TFormInser& f) { EXPECT_TRUE(f.Valore(0).isEmpty()); });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  EXPECT_EQ(ValoriPreimpostatiArchivio(ArchivioClienti).size(), 3u);
}

TEST_F(CopieAnagrafica, ThePresetRecordIsTheStartAndTheQueueOverwritesIt) {
  RecArchivio* a = ArchivioClienti;
  REC_254 preimpostato;
  // The preset text must have the archive's record layout, so it is prepared as an empty record
  // and filled field by field.
  PreparaTestoRecord(preimpostato, true);
  ScriviCampoNum(preimpostato, QStringLiteral("DALLA COPIA"), a, 1);
  ScriviCampoNum(preimpostato, QStringLiteral("BOLOGNA"), a, 4);
  RecordPreimpostato = preimpostato.s;
  AzzeraValoriPreimpostati();
  AggiungiValore(QStringLiteral("DALLA CODA"), 1);
  AllaFinestra([](TFormInser& f) {
    EXPECT_EQ(Valore(f, 1), QStringLiteral("DALLA CODA"));
    EXPECT_EQ(Valore(f, 4), QStringLiteral("BOLOGNA"));
    EXPECT_TRUE(Valore(f, 3).isEmpty());
    // Preset and queued values count as unsaved changes, unlike an automatic code, which leaves
    // this flag down.
    EXPECT_TRUE(DatiModificatiOk);
  });
  InserisciAnagrafica(a, true, false, nullptr, false, true);
}

// The clipboard file: one line per field, value and name split by a tab, CR LF, Windows-1252.
TEST_F(CopieAnagrafica, CopyAndPasteThroughTheClipboardFile) {
  RecArchivio* a = ArchivioClienti;
  Aggiungi(a, {{1, "CAFFÈ ROSSI"}, {3, "VIA PO 1"}, {9, "12345670017"}});
  Ricarica(a);
  SceltiNellaRicerca(a, {QStringLiteral("CAFFÈ ROSSI")});
  AllaFinestra([](TFormInser& f) { Clicca(f, QStringLiteral("ToolButton9")); });
  GestioneDati(a, 0);
  QByteArray dati;
  ASSERT_TRUE(platform::LeggiFileIntero(PercorsoAppuntiAnagrafica(), dati));
  const QStringList righe = platform::DaWindows1252(dati).split(QStringLiteral("\r\n"));
  // Positions count from 1 and the lines of the file from 0, hence the minus one.
  EXPECT_EQ(righe.value(NumCampoAttivo(a, 1) - 1),
            QStringLiteral("CAFFÈ ROSSI\t") + LeggiNomeCampoNum(a, 1));
  // Checked on the raw bytes: È is the single byte C8 in Windows-1252, while UTF-8 would need two.
  EXPECT_TRUE(dati.contains(QByteArray("CAFF\xC8 ROSSI\t")));
  // An empty field still gets its line, starting with the tab, so line numbers keep matching field
  // positions.
  EXPECT_EQ(righe.value(NumCampoAttivo(a, 2) - 1), QLatin1Char('\t') + LeggiNomeCampoNum(a, 2));

  // Pasted into a new record: every value, the duplicate-control field included.
  porta().Rispondi(1);  // "Confermi variazione Codice"
  AllaFinestra([](TFormInser& f) {
    ASSERT_TRUE(f.ToolButton10->isEnabled());
    Clicca(f, QStringLiteral("ToolButton10"));
    EXPECT_EQ(Valore(f, 1), QStringLiteral("CAFFÈ ROSSI"));
    EXPECT_EQ(Valore(f, 9), QStringLiteral("12345670017"));
  });
  InserisciAnagrafica(a, false, true, nullptr, false, false);
}

TEST_F(CopieAnagrafica, AClipboardFileThatIsNotARecordIsRefused) {
  // The length is given explicitly and the zero byte is appended as a character, since a plain
  // string literal would be cut at it.
  QByteArray binario("\x89PNG\r\n\x1a\n", 8);
  binario.append('\0');
  binario.append("dati");
  ASSERT_TRUE(platform::SalvaFileIntero(PercorsoAppuntiAnagrafica(), binario));
  AllaFinestra([](TFormInser& f) {
    // A value is typed before the paste so that the refusal can be seen to leave the window's
    // contents alone.
    Digita(f, 1, QStringLiteral("PRIMA"));
    Clicca(f, QStringLiteral("ToolButton10"));
    EXPECT_EQ(Valore(f, 1), QStringLiteral("PRIMA"));
  });
  InserisciAnagrafica(ArchivioClienti, false, true, nullptr, false, false);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("non contiene i dati di un'anagrafica")));
}

TEST_F(CopieAnagrafica, ANewArticleTakesTheFirstFreeCode) {
  RecArchivio* a = ArchivioArticoli;
  // The codes 3 to 9 are free, yet the next one is the highest number plus one: 10 gives 11, and
  // "ABC" does not get in the way.
  for (const char* codice : {"1", "2", "10", "ABC"}) Aggiungi(a, {{1, codice}});
  Ricarica(a);
  a->DAT.InserCodAutoOk = true;
  // This option holds a position in the archive, not a standard field number, so field 1 is
  // converted first.
  a->DAT.NUMC_CODICE_AUT = NumCampoAttivo(a, 1);
  // The code is padded with zeros to this width, so 11 becomes "00011".
  a->DAT.LUNG_CODICE_AUT = 5;
  a->DAT.InsCodBarAutoOk = false;
  AllaFinestra([](TFormInser& f) {
    EXPECT_EQ(Valore(f, 1), QStringLiteral("00011"));
    EXPECT_FALSE(DatiModificatiOk);
    EXPECT_EQ(f.ToolButton14->toolTip(),
              QStringLiteral("Assegna il primo codice disponibile al campo \"") +
                  LeggiNomeCampoNum(ARCHATT, 1) + QLatin1Char('"'));
  });
  InserisciAnagrafica(a, false, true, nullptr, false, false);
}

}  // namespace
}  // namespace qo
