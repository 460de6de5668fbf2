/*
 * Works out what the editor's side panels show: background colours, the folder's name, the
 * information text, the support time and summary, and the percentage bar. The functions take plain
 * values, or an archive with its element, and return numbers, texts or small structs, leaving the
 * display to the caller. They keep no state between calls. CancellaFotoElemento is the exception
 * in kind: it deletes files.
 */
#include "registry/windows/record_panels.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_files.h"
#include "registry/windows/photo_panel.h"

#include <cmath>

namespace qo {

// Takes what follows the last "#", or the whole value when there is none. Nine digits at most are
// kept because any nine-digit number fits an int; no digits give 0.
int NumeroColoreValore(const QString& valore) {
  const int cancelletto = valore.lastIndexOf(QLatin1Char('#'));
  const QString parte = cancelletto >= 0 ? valore.mid(cancelletto + 1, 20) : valore;
  const QString cifre = SoloCifre(parte).left(9);
  return cifre.isEmpty() ? 0 : cifre.toInt();
}

// The due day itself already counts as expired, since only an earlier day passes the < test.
// Before it, the record's own colour is kept only with marcaClienti and dropped to 0 otherwise.
// From that day on the own colour wins, and 0xCCCEFF is used only when it is 0.
int ColoreSfondoRecord(int numeroSfondo, bool scadenzaGestita, int chiaveOggi, int chiaveScadenza,
                       bool marcaClienti) {
  int n = numeroSfondo;
  if (!scadenzaGestita) return n;
  if (chiaveOggi < chiaveScadenza) {
    if (marcaClienti)
      n = n == 0 ? 0xB5D5DD : n;
    else
      n = 0;
  } else if (n == 0) {
    n = 0xCCCEFF;
  }
  return n;
}

// The first tag in this order wins, wherever it stands in the text: with both <ColBlue> and
// <ColRed> the result is the red one. -1 means no tag.
int ColoreMarcheTesto(const QString& testo) {
  if (testo.contains(QLatin1String("<ColRed>"))) return 0xD0DFFF;
  if (testo.contains(QLatin1String("<ColBlue>"))) return 0xF0CAA6;
  if (testo.contains(QLatin1String("<ColGreen>"))) return 0xD5FFC6;
  if (testo.contains(QLatin1String("<ColViola>"))) return 0xEEA8D9;
  return -1;
}

QString NomeCartellaElemento(const QString& valore, const ELEM* elemento) {
  const QString nome = SoloStampabili(PulisciTesto(valore));
  if (!nome.isEmpty()) return nome;
  if (elemento == nullptr) return QStringLiteral("Def");
  // Pads to six digits, so 42 gives "000042"; a longer code is not cut.
  return QString::number(elemento->CodiceInt).rightJustified(6, QLatin1Char('0'));
}

QString TestoInfo(const RecArchivio* archivio, const std::function<QString(int)>& valore) {
  QString html;
  if (archivio == nullptr) return html;
  for (int p = 1; p <= archivio->Arita; ++p) {
    const INF_CAMPI& c = archivio->DatiCampi[std::size_t(p)];
    if (c.TpInfo <= 0) continue;
    // Name and value are escaped so that a "<" typed in a field shows as text and does not break
    // the markup added below.
    const QString nome = c.NomeCampo.toHtmlEscaped();
    const QString v = PulisciTesto(valore(p)).toHtmlEscaped();
    // TpInfo 3 and 7 put the value in red on its own line, 5 and 7 add an empty line after it; 7
    // therefore does both.
    if (c.TpInfo == 3 || c.TpInfo == 7)
      html +=
          nome + QStringLiteral(": <br><font color=\"red\">") + v + QStringLiteral("</font><br>");
    else
      html += nome + QStringLiteral(": ") + v + QStringLiteral("<br>");
    if (c.TpInfo == 5 || c.TpInfo == 7) html += QStringLiteral("<br>");
  }
  return html;
}

int MinutiSostegno(qint64 secondiTrascorsi) {
  // Adding 0.49 before rounding makes a started minute count whole: 60 seconds give 1.49 and so 1,
  // 61 give about 1.507 and so 2. Zero seconds still count as 1.
  const double minuti = double(secondiTrascorsi) / 60.0 + 0.49;
  return std::max(1, int(std::lround(minuti)));
}

// Minutes are not turned into hours: 3725 seconds read "62:05". A negative time reads "0:00".
QString TempoSostegno(int secondi) {
  const int s = std::max(secondi, 0);
  return QString::number(s / 60) + QLatin1Char(':') +
         QString::number(s % 60).rightJustified(2, QLatin1Char('0'));
}

QString RiepilogoSostegno(int secondi, int secondiDisponibili, double residuo) {
  QString percentuale;
  PercentualeTesto(true, percentuale, secondiDisponibili, secondi);
  QString marca;
  // The order of the tests sets the bands: 0 or less, then 30 and over, then below 15, which
  // leaves 15 up to 30 for blue. The two colour tags are ones ColoreMarcheTesto recognises.
  if (residuo <= 0.0)
    marca = QStringLiteral(" ### ");
  else if (residuo >= 30.0)
    marca = QStringLiteral(" + ");
  else if (residuo < 15.0)
    marca = QStringLiteral(" <ColRed>");
  else
    marca = QStringLiteral(" <ColBlue>");
  QString importo;
  FormattaNumero(0, false, importo, residuo);
  return TempoSostegno(secondi) + QLatin1Char('/') + TempoSostegno(secondiDisponibili) +
         QLatin1Char(' ') + PulisciTesto(percentuale) + marca + PulisciTesto(importo);
}

QString TestoIdentificazione(const QString& dataOra, const QStringList& campi,
                             const QString& consulente) {
  // Position p is at index p - 1, and value() gives an empty text when the list is too short.
  const auto campo = [&campi](int p) { return PulisciTesto(campi.value(p - 1)); };
  QStringList telefoni;
  for (int p = 17; p <= 22; ++p)
    if (TestoNonVuoto(campo(p))) telefoni << campo(p);
  return QLatin1Char('[') + dataOra + QStringLiteral("] Tel a: ") + campo(1).left(30) +
         QStringLiteral(" Lic ") + campo(5) + QLatin1Char('-') + campo(6) +
         QStringLiteral(" Tel ") + telefoni.join(QStringLiteral(" - ")) + QStringLiteral(" @") +
         consulente;
}

// --- Photo, bar and folder.

void CancellaFotoElemento(const RecArchivio* archivio, const ELEM* elemento) {
  if (archivio == nullptr || elemento == nullptr || !archivio->DAT.GestFotoOk) return;
  // NomeFileFoto gives a different form of the name for each value of its flag, and both files go.
  CancellaFileSeEsiste(NomeFileFoto(archivio, elemento, false));
  CancellaFileSeEsiste(NomeFileFoto(archivio, elemento, true));
}

BarraFatturato CalcolaBarraFatturato(const RecArchivio* a, const ELEM* elemento) {
  BarraFatturato b;
  b.Visibile = a != nullptr && a->DAT.CampoBarra100_Ok && elemento != nullptr &&
               IndiceValido(a->DAT.CampoBarra100, a->Arita);
  // When the bar is not visible the other members keep their defaults, so callers must look at
  // Visibile first.
  if (!b.Visibile) return b;
  const int posizione = a->DAT.CampoBarra100;
  double valore = 0.0;
  ConvertiNumero(LeggiCampoElemento(a, elemento, posizione), valore, 2);
  // The label shows the limited figure too: a stored 130 becomes 100 and reads "100 %".
  b.Percento = std::clamp(int(std::lround(valore)), 0, 100);
  const QString testo = QString::number(b.Percento) + QStringLiteral(" %");
  b.Aiuto = LeggiHelpCampo(a, posizione);
  b.Etichetta = LeggiNomeCampo(a, posizione) + QStringLiteral(" : ") + testo;
  // "[n]" in the field's help names another field shown beside it.
  const int aperta = b.Aiuto.indexOf(QLatin1Char('['));
  const int chiusa = b.Aiuto.indexOf(QLatin1Char(']'), aperta + 1);
  // Without a "[" the search for "]" starts at 0 and may still find one, hence the test on aperta.
  // "[12]" adds field 12's name and value; "[abc]" or a number that is no field adds nothing.
  if (aperta >= 0 && chiusa > aperta) {
    bool ok = false;
    const int altro = b.Aiuto.mid(aperta + 1, chiusa - aperta - 1).trimmed().toInt(&ok);
    if (ok && IndiceValido(altro, a->Arita))
      b.Etichetta += QStringLiteral("   (") + LeggiNomeCampo(a, altro) + QLatin1Char('=') +
                     LeggiCampoElementoPulito(a, elemento, altro) + QLatin1Char(')');
  }
  return b;
}

TestiCartella TestiPulsanteCartella(bool esiste, const QString& nome) {
  if (esiste)
    return {QStringLiteral("Apre la cartella con i file archiviati per ") + nome,
            QStringLiteral("Apri Cartella")};
  return {QStringLiteral("Crea la cartella per i file da archiviare per ") + nome,
          QStringLiteral("Crea Cartella")};
}

}  // namespace qo
