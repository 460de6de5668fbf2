/*
 * Checks and prepares the sender's data for electronic invoices, adjusts linked save options and
 * handles the company logo. Problems come back as texts for the user: ErroriDatiMittente collects
 * them in a list, the logo functions return one string, and an empty result means success. A logo
 * passes first through LeggiImmagineLogo, which filters and decodes the file, and then through
 * SalvaLogo, which stores it as BMP in the archive folder.
 */
#include "admin/company/company_data_rules.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/text/check_character.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"
#include "registry/values/value_checks.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace qo {

// False also means "not checked": a blank code, a blank country or one other than IT is never
// reported. Length picks the check, not the field, because a Codice Fiscale may also have the 11
// digits of a Partita IVA: 11 characters go to ControllaPartitaIva, 16 to ControllaCodiceFiscale.
bool DatiFiscaliErrati(const QString& paese, const QString& codice) {
  if (TestoVuoto(paese) || PulisciTesto(paese) != QStringLiteral("IT") || TestoVuoto(codice))
    return false;
  const QString c = PulisciTesto(codice);
  return c.size() <= 11 ? !ControllaPartitaIva(c) : !ControllaCodiceFiscale(c);
}

// Works on its own copy, so the caller's record stays as stored. The two preset values apply only
// if all five fields are blank; a single filled one keeps SocioUnico and StatoLiquidazione as they
// are.
RecDatiMittenteFE DatiMittenteDaMostrare(RecDatiMittenteFE d) {
  if (TestoVuoto(d.IndirizzoSede) && TestoVuoto(d.ComuneSede) && TestoVuoto(d.UfficioRea) &&
      TestoVuoto(d.NumeroRea) && TestoVuoto(d.CapitaleSociale)) {
    d.SocioUnico = 2;
    d.StatoLiquidazione = 1;
  }
  for (QString* paese : {&d.IdPaeseTrasmittente, &d.IdPaese, &d.IdPaeseRappr, &d.NazioneSede,
                         &d.NazioneStabile})
    *paese = CodiceNazioneDef(*paese);
  return d;
}

QStringList ErroriDatiMittente(const RecDatiMittenteFE& d) {
  QStringList errori;
  // The rows refer to fields of d without copying them, and IdPaese and IdPaeseRappr each serve
  // two codes.
  const struct {
    const QString& paese;
    const QString& codice;
    const char* nome;
  } codici[] = {
      {d.IdPaeseTrasmittente, d.IdCodiceTrasmittente, "IdCodice del soggetto trasmittente"},
      {d.IdPaese, d.IdCodice, "Partita IVA del Cedente/Prestatore"},
      {d.IdPaese, d.CodiceFiscale, "Codice Fiscale del Cedente/Prestatore"},
      {d.IdPaeseRappr, d.IdCodiceRappr, "Partita IVA del rappresentante fiscale"},
      {d.IdPaeseRappr, d.CodiceFiscaleRappr, "Codice Fiscale del rappresentante fiscale"},
  };
  for (const auto& c : codici)
    if (DatiFiscaliErrati(c.paese, c.codice))
      errori << QStringLiteral("Dati Fiscali errati: ") + QLatin1String(c.nome) +
                    QStringLiteral(" \"") + c.codice + QLatin1Char('"');
  // The length is measured after CodiceNazioneDef, but the message quotes the code as entered.
  for (const QString* paese : {&d.IdPaeseTrasmittente, &d.IdPaese, &d.IdPaeseRappr,
                               &d.NazioneSede, &d.NazioneStabile})
    if (CodiceNazioneDef(*paese).size() != 2)
      errori << QStringLiteral("Il codice della nazione deve essere di due caratteri (es IT): \"") +
                    *paese + QLatin1Char('"');
  return errori;
}

// Keeps the three options consistent with the type: from 0, 1, 1 type 1 gives 2, 2, 0, and type 2
// then gives 0, 0, 1. Other values of cartella3 stay, and other types change nothing.
void ApplicaTipoSalvataggio(int tipo, int& accessori, int& foto, int& cartella3) {
  if (tipo == 1) {
    accessori = foto = 2;
    if (cartella3 == 1) cartella3 = 0;
  } else if (tipo == 2) {
    accessori = foto = 0;
    if (cartella3 == 0) cartella3 = 1;
  }
}

// The cheap checks come before decoding, so an oversized file or picture is refused without
// loading its pixels. The caller's immagine is assigned only on success.
QString LeggiImmagineLogo(const QString& percorso, QImage& immagine) {
  const QFileInfo info(percorso);
  if (!info.isFile()) return QStringLiteral("File non trovato: ") + percorso;
  if (info.size() > MaxByteLogo)
    return QStringLiteral("Il file del logo è troppo grande (oltre %1 MB): ")
               .arg(MaxByteLogo / (1024 * 1024)) +
           percorso;
  QImageReader lettore(percorso);
  // The content decides, not the extension: a PNG named .bmp is accepted, an unrecognised file
  // gives an empty format and is refused.
  lettore.setDecideFormatFromContent(true);
  const QByteArray formato = lettore.format().toLower();
  if (formato != "jpeg" && formato != "jpg" && formato != "png" && formato != "bmp")
    return QStringLiteral("Il file non è un'immagine JPEG, PNG o BMP: ") + percorso;
  const QSize lato = lettore.size();
  if (lato.width() > MaxLatoLogo || lato.height() > MaxLatoLogo)
    return QStringLiteral("L'immagine del logo è troppo grande (%1 x %2 punti, al massimo %3): ")
               .arg(lato.width())
               .arg(lato.height())
               .arg(MaxLatoLogo) +
           percorso;
  QImage letta;
  if (!lettore.read(&letta) || letta.isNull())
    return QStringLiteral("L'immagine non si può leggere (") + lettore.errorString() +
           QStringLiteral("): ") + percorso;
  immagine = letta;
  return QString();
}

// Converts in memory first, so an image that cannot be encoded, such as a null one, leaves the
// files on disk untouched.
QString SalvaLogo(const QString& nome, const QImage& immagine) {
  QByteArray dati;
  QBuffer buffer(&dati);
  buffer.open(QIODevice::WriteOnly);
  if (!immagine.save(&buffer, "BMP")) return QStringLiteral("Il logo non si può convertire");
  const QString file = PercorsoArchivi(nome + QStringLiteral(".bmp"));
  const QString riserva = PercorsoArchivi(nome + QStringLiteral("sav.bmp"));
  if (QFileInfo::exists(file)) {
    // QFile::copy does not overwrite, so the older reserve must go first. Only one previous logo
    // is kept, and if copying fails the current one is not replaced.
    QFile::remove(riserva);
    if (!QFile::copy(file, riserva))
      return QStringLiteral("Non si riesce a conservare il logo precedente: ") + riserva;
  }
  QString errore;
  if (!platform::SalvaFileIntero(file, dati, &errore))
    return QStringLiteral("Non si riesce a salvare il logo ") + file + QStringLiteral(": ") +
           errore;
  return QString();
}

}  // namespace qo
