/*
 * Checks the listed documents for broken numbering, repeated file names and parties that do not
 * match the registry. Each check returns the message to show and sets ok, while EseguiControlli
 * picks the checks for the mode and displays them; the numbering check is not among those it runs.
 * Cells are mostly compared as the text the summary shows, obtained through the column scheme, so
 * a change in how a column is written also changes what counts as equal. The row pointers are used
 * without a test and must not be null.
 */
#include "document_summaries/summary_checks.h"

#include "document_output/batch_output.h"
#include "document_summaries/summary_options.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"

#include <unordered_map>

namespace qo {

namespace {

// Joins all the digits of a text into one number: "12/A" gives 12, "3/24" gives 324, and a text
// without digits gives 0. The cut at 18 digits keeps the value within a long long.
long long Cifre(const QString& testo) {
  QString cifre;
  for (const QChar ch : testo)
    if (ch.isDigit()) cifre += ch;
  return cifre.left(18).toLongLong();
}

// Gives, for example, "(4-5) "; the trailing space lets the pairs be appended one after another.
QString Coppia(const SchemaColonneRiep& c, const RigaRiepilogo& a, const RigaRiepilogo& b) {
  return u'(' + TestoCellaRiepilogo(c, ColonnaRiep::Progr, a) + u'-' +
         TestoCellaRiepilogo(c, ColonnaRiep::Progr, b) + QStringLiteral(") ");
}

}  // namespace

// Compares each row with the one before it, so an empty list or a single row is reported as right.
QString ControllaNumerazione(const SchemaColonneRiep& c,
                             const std::vector<const RigaRiepilogo*>& righe, bool inverso,
                             bool& ok) {
  QString numeri, date;
  for (std::size_t r = 1; r < righe.size(); ++r) {
    const RigaRiepilogo& prima = *righe[r - 1];
    const RigaRiepilogo& dopo = *righe[r];
    // A row without a number takes part in no comparison, and the rows on either side of it are
    // not compared with each other.
    if (prima.Numero == 0 || dopo.Numero == 0) continue;
    const long long a = Cifre(TestoCellaRiepilogo(c, ColonnaRiep::Numero, prima));
    const long long b = Cifre(TestoCellaRiepilogo(c, ColonnaRiep::Numero, dopo));
    // 10 followed by 12 is reported, and so is 10 followed by 10; in a reversed list 12 must be
    // followed by 11.
    if (!(inverso ? a == b + 1 : b == a + 1)) numeri += Coppia(c, prima, dopo);
    // Packs the date into one number that grows with time: 35 exceeds any day, and 500 exceeds 31
    // + 12 * 35 = 451. 31 December 2023 gives 1011951 and 1 January 2024 gives 1012036. Equal
    // dates are accepted.
    const int da = prima.Giorno + prima.Mese * 35 + prima.AnnoData * 500;
    const int db = dopo.Giorno + dopo.Mese * 35 + dopo.AnnoData * 500;
    if (inverso ? db > da : db < da) date += Coppia(c, prima, dopo);
  }
  ok = numeri.isEmpty() && date.isEmpty();
  if (ok) return QStringLiteral("La numerazione e le date dei documenti risultano esatte");
  QString testo = QStringLiteral("Risultano delle incongruenze. Controllare:");
  if (!numeri.isEmpty())
    testo += QStringLiteral(" I numeri dei seguenti documenti ") + numeri + u'.';
  if (!date.isEmpty()) testo += QStringLiteral(" Le date dei seguenti documenti ") + date + u'.';
  return testo;
}

// Works in two passes: the first groups the rows by text, the second pairs each row with the next
// of its group. If rows 0, 2 and 3 hold the same text, the pairs are 0-2 and 2-3, not 0-3.
QString ElencoDuplicati(const SchemaColonneRiep& c, ColonnaRiep colonna,
                        const std::vector<const RigaRiepilogo*>& righe) {
  // For each text, the rows that hold it, in order: a row pairs with the next one.
  std::unordered_map<QString, std::vector<std::size_t>> perTesto;
  std::vector<QString> testi(righe.size());
  for (std::size_t r = 0; r < righe.size(); ++r) {
    testi[r] = TestoCellaRiepilogo(c, colonna, *righe[r]);
    // A file that is missing is shown by a mark, which names no file: never a duplicate.
    if (testi[r] == QLatin1String(TestoFileNonTrovato)) testi[r].clear();
    // Trimming serves only the blank test; the key is the text as it stands, so a difference in
    // spaces or case makes two different names.
    if (!testi[r].trimmed().isEmpty()) perTesto[testi[r]].push_back(r);
  }
  std::unordered_map<QString, std::size_t> visti;
  QString elenco;
  // Written as r + 1 < size because size() - 1 would wrap around to a huge value on an empty list.
  for (std::size_t r = 0; r + 1 < righe.size(); ++r) {
    // A row without a number opens no pair, though it can still be the second row of one.
    if (righe[r]->Numero == 0 || testi[r].trimmed().isEmpty()) continue;
    const std::vector<std::size_t>& stesse = perTesto[testi[r]];
    // A position kept for each text. As r only grows, it never has to go back, and each group is
    // walked once overall.
    std::size_t& k = visti[testi[r]];
    while (k < stesse.size() && stesse[k] <= r) ++k;
    if (k < stesse.size()) elenco += Coppia(c, *righe[r], *righe[stesse[k]]);
  }
  return elenco;
}

QString ControllaNomiFileFE(const SchemaColonneRiep& c,
                            const std::vector<const RigaRiepilogo*>& righe, bool& ok) {
  const QString elenco = ElencoDuplicati(c, ColonnaRiep::FileXml, righe);
  ok = elenco.isEmpty();
  if (ok) return QStringLiteral("Non vi sono duplicati fra i Nomi File delle Fatture Elettroniche");
  return QStringLiteral(
             "Risultano delle incongruenze. Controllare:\r\n I Nome File FE dei seguenti "
             "documenti ") +
         elenco + u'.';
}

namespace {

QString Normalizzato(const QString& testo) {
  return testo.trimmed().toUpper();
}

void MostraEsito(const QString& testo, bool ok) {
  if (ok)
    MostraTradotto(testo);
  else
    Avvisa(testo);
}

}  // namespace

QString ControllaNominativi(int tipo, const SchemaColonneRiep& c,
                            const std::vector<const RigaRiepilogo*>& righe, bool& ok) {
  // If the chosen registry is null, no party can be found and every document that gets past the
  // skips below is listed.
  RecArchivio* archivio = DocDiVendita(tipo) ? ArchivioClienti : ArchivioFornitori;
  QString elenco;
  for (const RigaRiepilogo* r : righe) {
    const QString progr = TestoCellaRiepilogo(c, ColonnaRiep::Progr, *r);
    // Without a progressive the row could not be named in the message, and without a number and a
    // year the document could not be read.
    if (progr.trimmed().isEmpty() || r->Numero <= 0 || r->Anno <= 0) continue;
    std::optional<Documento> doc = LeggiDocumento(tipo, r->Anno, r->Bollettario, r->Numero);
    if (!doc || !AccessoDocumento(doc->Testata.REC)) continue;
    ELEM* parte = nullptr;
    if (archivio != nullptr) {
      CercaAnagraficaDoc(*doc, archivio, doc->Chiave.REC.NOMECLIFATT, false);
      // The result of the search is taken from the registry's PElemtr, so it is read at once,
      // before another search can move it.
      parte = archivio->PElemtr;
    }
    // A missing party already counts as different, and the fields are then not read through a null
    // pointer.
    bool diverso = parte == nullptr;
    if (!diverso) {
      const QString piva = LeggiCampoElementoNumPulito(archivio, parte, 9).trimmed();
      // The tax code is consulted only when the registry has no VAT number; a VAT number that
      // differs is not given a second chance. If both tax codes are blank they compare equal and
      // the row is not listed.
      if (!piva.isEmpty()) {
        diverso =
            Normalizzato(piva) != Normalizzato(TestoCellaRiepilogo(c, ColonnaRiep::PartitaIva, *r));
      } else {
        diverso = Normalizzato(LeggiCampoElementoNumPulito(archivio, parte, 10)) !=
                  Normalizzato(TestoCellaRiepilogo(c, ColonnaRiep::CodiceFiscale, *r));
      }
    }
    if (diverso) elenco += u'(' + progr + QStringLiteral(") ");
  }
  ok = elenco.isEmpty();
  if (ok) return QStringLiteral("I Nominativi risultano esatti");
  return QStringLiteral(
             "Risultano delle incongruenze. Controllare: i Nominativi dei seguenti documenti ") +
         elenco + u'.';
}

QString ControllaFileFE(const SchemaColonneRiep& c, const std::vector<const RigaRiepilogo*>& righe,
                        bool& ok) {
  // Both columns are examined before the verdict, so one message can report the two kinds of
  // repeat together.
  const QString a = ElencoDuplicati(c, ColonnaRiep::DocElettronico, righe);
  const QString b = ElencoDuplicati(c, ColonnaRiep::DocConservare, righe);
  ok = a.isEmpty() && b.isEmpty();
  if (ok) return QStringLiteral("Non vi sono duplicati fra i file delle Fatture Elettroniche");
  QString testo = QStringLiteral("Risultano delle incongruenze. Controllare:\r\n");
  if (!a.isEmpty()) testo += QStringLiteral(" I file FE dei seguenti documenti ") + a + u'.';
  testo += QStringLiteral("\r\n");
  if (!b.isEmpty())
    testo += QStringLiteral(" I file da conservare dei seguenti documenti ") + b + u'.';
  return testo;
}

void EseguiControlli(int tipo, int modo, const SchemaColonneRiep& c,
                     const std::vector<const RigaRiepilogo*>& righe) {
  bool ok = true;
  if (modo == RiepilogoElettronici || modo == RiepilogoContabilizzaFE) {
    const QString esito = ControllaFileFE(c, righe, ok);
    MostraEsito(esito, ok);
    return;
  }
  const QString esito = ControllaNominativi(tipo, c, righe, ok);
  MostraEsito(esito, ok);
  if (c.Posizione(ColonnaRiep::FileXml) > 0) {
    // Runs whatever the first check found and overwrites ok, which is why the first result is
    // shown before this point.
    const QString file = ControllaNomiFileFE(c, righe, ok);
    MostraEsito(file, ok);
  }
}

}  // namespace qo
