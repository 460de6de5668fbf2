/*
 * Turns the label window's print options into text lines and back, saves and loads them, and
 * builds the headers and cells of the copies grid. Writing and reading go by position alone, so
 * the line order in the writer and the reader must change together. Loading passes the lines to
 * the reader, which also tells whether a number was bad. The grid lists document rows in the same
 * order as the print run, which finds each row's copies by index.
 */
#include "printing/labels/label_options.h"

#include "documents/store/document.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "printing/labels/label_print.h"
#include "registry/archive/archive_context.h"

#include <QDir>

#include <cmath>

namespace qo {

namespace {

// Written as the last line; the reader stops before it and does not check it.
const QString EtcMarcaFine = QStringLiteral("ScNfilVx9Ukj");

}  // namespace

QStringList RigheOpzioniEtichette(const OpzioniFinestraEtichette& o) {
  QStringList r;
  // One value a line, 24 in all, with no names beside them: a new option must go after these, in
  // place of a blank line below, or saved files would shift. A zero divisor is written as an empty
  // line.
  r << RigaTesto(o.nomeFile) << RigaFlag(o.primoFoglioUsato) << RigaFlag(o.evidenziaDati)
    << RigaFlag(o.evidenziaTaglio) << RigaFlag(o.evidenziaPagina) << RigaFlag(o.pausa)
    << RigaFlag(o.ancheInStampa) << RigaFlag(o.chiudiDopoStampa) << RigaIntero(o.indiceCampoCopie)
    << RigaFlag(o.esattamente) << RigaFlag(o.valoreCampo) << RigaFlag(o.quantita)
    << RigaFlag(o.colli) << RigaIntero(o.copieFisse) << RigaIntero(o.etichetteUsate)
    << RigaIntero(o.fogliPausa) << RigaFlag(o.tronca) << RigaFlag(o.bloccaSalto)
    << (o.divisore == 0 ? QString() : RigaDecimale(o.divisore)) << RigaFlag(o.dividi)
    << RigaIntero(o.moltiplicatoreDimensioni) << RigaFlag(o.moltiplica)
    << RigaFlag(o.arrotondaEccesso) << RigaFlag(o.dividiSoloSeMaggiore);
  // Ten blank lines fill the file up to the marker: 24 + 10 + 1 = 35.
  for (int i = 0; i < 10; ++i) r << QString();
  r << EtcMarcaFine;
  return r;
}

OpzioniFinestraEtichette LeggiRigheOpzioniEtichette(const QStringList& righe, bool& errati) {
  errati = false;
  qsizetype i = 0;
  // Past the end it gives an empty text, so a short file needs no check at each field: missing
  // flags read as false and missing integers as 0, even where the struct's default is true.
  const auto riga = [&]() { return i < righe.size() ? righe[i++] : (++i, QString()); };
  const auto flag = [&]() { return riga() == QLatin1String("1"); };
  const auto intero = [&]() {
    const QString t = riga();
    // A blank line means 0 and is not an error; only text that fails to convert sets errati, which
    // then stays set.
    if (t.trimmed().isEmpty()) return 0;
    bool errore = false;
    const int n = ConvertiInteroFlag(t, errore);
    errati = errati || errore;
    return errore ? 0 : n;
  };
  OpzioniFinestraEtichette o;
  o.nomeFile = riga();
  o.primoFoglioUsato = flag();
  o.evidenziaDati = flag();
  o.evidenziaTaglio = flag();
  o.evidenziaPagina = flag();
  o.pausa = flag();
  o.ancheInStampa = flag();
  o.chiudiDopoStampa = flag();
  o.indiceCampoCopie = intero();
  o.esattamente = flag();
  o.valoreCampo = flag();
  o.quantita = flag();
  o.colli = flag();
  o.copieFisse = intero();
  o.etichetteUsate = intero();
  o.fogliPausa = intero();
  o.tronca = flag();
  o.bloccaSalto = flag();
  {
    const QString t = riga();
    bool errore = false;
    const double v = LeggiNumeroEsp(t, errore);
    // Infinity and not-a-number are refused too, so that the later division of copies gets a
    // finite divisor.
    if (errore || !std::isfinite(v)) errati = true;
    o.divisore = errore || !std::isfinite(v) ? 0 : v;
  }
  o.dividi = flag();
  o.moltiplicatoreDimensioni = intero();
  o.moltiplica = flag();
  o.arrotondaEccesso = flag();
  o.dividiSoloSeMaggiore = flag();
  return o;
}

bool SalvaConfigurazioneEtichette(const QString& file, const OpzioniFinestraEtichette& o) {
  if (file.trimmed().isEmpty()) return false;
  QString errore;
  if (!platform::SalvaRigheTesto(file, RigheOpzioniEtichette(o), &errore)) {
    platform::LeggiRisultatoIO();
    MostraErrore(QStringLiteral("Il file \"") + QDir::toNativeSeparators(file) +
                 QStringLiteral("\" non è stato salvato: ") + errore);
    return false;
  }
  return true;
}

bool CaricaConfigurazioneEtichette(const QString& file, OpzioniFinestraEtichette& o) {
  if (file.trimmed().isEmpty()) return false;
  QStringList righe;
  if (!platform::EsisteFile(file) ||
      !platform::LeggiRigheTesto(platform::TrovaPercorso(file), righe)) {
    platform::LeggiRisultatoIO();
    MostraErrore(QStringLiteral("File ") + QDir::toNativeSeparators(file) +
                 QStringLiteral(" non trovato"));
    return false;
  }
  bool errati = false;
  // Assigned only once the lines are in hand; bad numbers are reported but still count as a
  // successful load.
  o = LeggiRigheOpzioniEtichette(righe, errati);
  SegnalaDatiErrati(errati, file);
  return true;
}

QStringList IntestazioniGrigliaCopie(const QString& titoliNote) {
  const QString nome =
      ArchivioArticoli != nullptr ? ArchivioArticoli->DAT.NomeElemento1s : QString();
  QStringList h = {QStringLiteral("Cod. ") + nome, QStringLiteral("Descrizione"),
                   QStringLiteral("N."),           QStringLiteral("Note-1"),
                   QStringLiteral("Note-2"),       QStringLiteral("Note-3")};
  const QStringList titoli = titoliNote.split(u'|');
  // A title such as "Lotto||Scadenza" gives Lotto, Note-5, Scadenza, Note-7.
  for (int k = 0; k < 4; ++k) {
    const QString t = k < titoli.size() ? titoli[k].trimmed() : QString();
    h << (t.isEmpty() ? QStringLiteral("Note-") + QString::number(k + 4) : t);
  }
  return h;
}

std::vector<QStringList> RigheGrigliaCopie(const Documento& doc, const RecArchivio* articoli) {
  std::vector<QStringList> righe;
  for (const RigaEtichettabile& r : RigheEtichettabili(doc)) {
    // Shown in column 2, which the print run reads back as the number of copies when it prints
    // from the grid.
    const int copie = CopieElemento(articoli, r.articolo, r.riga);
    const QStringList note = r.riga->Note_FE.split(u'|');
    QStringList celle = {r.riga->REC.CodArt, r.riga->REC.DSCR, FormattaNumero(0, false, copie),
                         QString(),          QString(),        QString()};
    for (int k = 0; k < 4; ++k) celle << (k < note.size() ? note[k] : QString());
    righe.push_back(celle);
  }
  return righe;
}

}  // namespace qo
