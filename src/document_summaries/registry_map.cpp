/*
 * Turns a set of parties into a web map page with one marker per town. CreaMappaAnagrafiche
 * gathers town and postal code from the chosen registry elements or from summary rows and counts
 * them through AggiungiPuntoMappa. CercaCoordinatePunti then places the points, and
 * ScriviMappaHtml checks the first one, writes the page and opens it. Coordinates stay text from
 * the file to the script, so they are checked against a number pattern before use, and names are
 * escaped.
 */
#include "document_summaries/registry_map.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/windows/search_window.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace qo {

namespace {

// The access module of the data analyses.
constexpr int kMappaModuloAnalisi = 15;
// The logical fields of a registry that give the town and the postal code.
constexpr int kMappaCampoCitta = 4;
constexpr int kMappaCampoCap = 6;

QString MappaCoordinataTrim(const QString& testo) {
  return testo.trimmed();
}

}  // namespace

QString NomeFileCoordinate(bool perCap) {
  return PercorsoHelp(perCap ? QStringLiteral("Cap_Coord.txt") : QStringLiteral("Citta_Coord.txt"));
}

bool CaricaCoordinate(bool perCap, TabellaCoordinate& tabella) {
  // Emptied before reading, so a failed load leaves an empty table rather than the previous file's
  // keys.
  tabella = TabellaCoordinate();
  QStringList righe;
  const QString file = platform::TrovaPercorso(NomeFileCoordinate(perCap));
  if (!QFileInfo(file).isFile() || !platform::LeggiRigheTesto(file, righe)) return false;
  for (const QString& riga : righe) {
    if (riga.isEmpty()) continue;
    const QStringList campi = riga.split(u'|');
    // value() gives an empty string for a missing field, so a short line still adds one entry to
    // the three lists and their indexes stay aligned. "ROMA|41.9|12.5" gives key ROMA, latitude
    // 41.9 and longitude 12.5.
    tabella.chiavi << campi.value(0);
    tabella.latitudini << campi.value(1);
    tabella.longitudini << campi.value(2);
  }
  return true;
}

// The point is written only on a match; on a miss its old coordinates stay. With the keys BARI,
// MILANO, ROMA, TORINO a search for ROMA tests index 1 first, moves basso to 2 and matches there.
bool CercaCoordinate(const QString& chiave, PuntoMappa& punto, const TabellaCoordinate& tabella) {
  int basso = 0;
  int alto = tabella.Righe() - 1;
  while (basso <= alto) {
    const int medio = basso + (alto - basso) / 2;
    // The comparison must follow the same character-code order as the file's lines; a
    // case-insensitive one could turn the search into the wrong half.
    const int confronto = QString::compare(tabella.chiavi[medio], chiave, Qt::CaseSensitive);
    if (confronto == 0) {
      punto.latitudine = tabella.latitudini[medio];
      punto.longitudine = tabella.longitudini[medio];
      return true;
    }
    if (confronto < 0)
      basso = medio + 1;
    else
      alto = medio - 1;
  }
  return false;
}

// Towns are matched by exact text, so the caller must pass them already in one spelling. ROMA with
// 00100 followed by ROMA with 00118 leaves one point with numero 2 and the postal code 00100.
void AggiungiPuntoMappa(std::vector<PuntoMappa>& punti, const QString& citta, const QString& cap) {
  for (PuntoMappa& p : punti) {
    if (p.citta == citta) {
      ++p.numero;
      return;
    }
  }
  PuntoMappa nuovo;
  nuovo.numero = 1;
  nuovo.cap = cap;
  nuovo.citta = citta;
  punti.push_back(nuovo);
}

void CercaCoordinatePunti(std::vector<PuntoMappa>& punti) {
  TabellaCoordinate tabella;
  if (!CaricaCoordinate(false, tabella)) return;
  bool mancanti = false;
  for (PuntoMappa& p : punti) {
    // The point is both the source of the key and the target; the search writes only the two
    // coordinates, so the key stays intact.
    p.mancante = !CercaCoordinate(p.citta, p, tabella);
    mancanti = mancanti || p.mancante;
  }
  // The postal code file is loaded only when some town was not found. It replaces the town table
  // in the same variable, which is no longer needed by then.
  if (!mancanti || !CaricaCoordinate(true, tabella)) return;
  for (PuntoMappa& p : punti)
    if (p.mancante && CercaCoordinate(p.cap, p, tabella)) p.mancante = false;
}

bool CoordinataValida(const QString& testo) {
  // An optional sign, one to three digits and an optional fraction after a point: "41.9" and "-7"
  // pass, while "41,9", "1234" and an empty text fail. The pattern is compiled once, at the first
  // call.
  static const QRegularExpression numero(QStringLiteral("^[-+]?[0-9]{1,3}(\\.[0-9]+)?$"));
  return numero.match(MappaCoordinataTrim(testo)).hasMatch();
}

// The result is read twice by the browser, first as a script string and then as markup. Working
// character by character means the ampersands added here are not escaped again: L'AQUILA becomes
// L&#39;AQUILA. The quotes become entities, so they cannot end the script string either.
QString TestoSicuroMappa(const QString& testo) {
  QString t;
  t.reserve(testo.size());
  for (const QChar c : testo) {
    switch (c.unicode()) {
      case u'&':
        t += QStringLiteral("&amp;");
        break;
      case u'<':
        t += QStringLiteral("&lt;");
        break;
      case u'>':
        t += QStringLiteral("&gt;");
        break;
      case u'"':
        t += QStringLiteral("&quot;");
        break;
      case u'\'':
        t += QStringLiteral("&#39;");
        break;
      case u'\\':
        t += QStringLiteral("\\\\");
        break;
      default:
        // Control characters and the two line separators would end the script's string.
        if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
          t += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          t += c;
    }
  }
  return t;
}

QStringList RigheMappaHtml(const std::vector<PuntoMappa>& punti, const QString& cartellaLeaflet) {
  // The list must not be empty and its first point must have valid coordinates, since they go into
  // the script as the map's centre without a further check; ScriviMappaHtml tests both beforehand.
  const PuntoMappa& primo = punti.front();
  QStringList r;
  r << QString() << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang=\"it\">")
    << QStringLiteral("<head>") << QString() << QStringLiteral("<meta charset=\"utf-8\" />")
    << QStringLiteral(
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, "
           "maximum-scale=1.0, user-scalable=no\">")
    << QStringLiteral("<link rel=\"stylesheet\" href=\"") + cartellaLeaflet +
           QStringLiteral("/leaflet.css\" />")
    << QStringLiteral(" <script src=\"") + cartellaLeaflet +
           QStringLiteral("/leaflet.js\"></script>")
    << QStringLiteral("<style>") << QStringLiteral("  html, body {")
    << QStringLiteral("    height: 100%;") << QStringLiteral("    padding: 0;")
    << QStringLiteral("    margin: 0;") << QStringLiteral("  }") << QStringLiteral("  #map {")
    << QStringLiteral("    /* configure the size of the map */")
    << QStringLiteral("    width: 100%;") << QStringLiteral("    height: 100%;")
    << QStringLiteral("  }") << QStringLiteral("</style>") << QStringLiteral("</head>")
    << QStringLiteral("<body>") << QStringLiteral(" <div id=\"map\"></div>")
    << QStringLiteral(" <script>")
    << QStringLiteral("     var map = L.map('map').setView({ lon: ") +
           MappaCoordinataTrim(primo.longitudine) + QStringLiteral(", lat: ") +
           MappaCoordinataTrim(primo.latitudine) + QStringLiteral(" }, 6);")
    << QStringLiteral("     L.tileLayer('https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png', {")
    << QStringLiteral("         maxZoom: 19,")
    << QStringLiteral(
           "         attribution: '&copy; <a "
           "href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> "
           "contributors'")
    << QStringLiteral("     }).addTo(map);")
    << QStringLiteral("     L.control.scale().addTo(map);");
  for (const PuntoMappa& p : punti) {
    // Points that neither file could place are left out of the map; only the first point is
    // required to have coordinates.
    if (!CoordinataValida(p.latitudine) || !CoordinataValida(p.longitudine)) continue;
    // Coordinates are bare numbers in the script, while town and postal code sit inside a quoted
    // string and therefore go through TestoSicuroMappa. Leaflet closes the open popup when another
    // opens, so the last marker's stays open.
    r << QStringLiteral("     L.marker({ lon: ") + MappaCoordinataTrim(p.longitudine) +
             QStringLiteral(", lat: ") + MappaCoordinataTrim(p.latitudine) +
             QStringLiteral(" }).bindPopup(\"<b>") + TestoSicuroMappa(p.citta) +
             QStringLiteral(" (") + TestoSicuroMappa(p.cap) + QStringLiteral(")</b><br />N. ") +
             QString::number(p.numero) + QStringLiteral("\").addTo(map).openPopup();");
  }
  r << QStringLiteral(" </script>") << QStringLiteral("</body>") << QStringLiteral("</html>");
  return r;
}

QString NomeFileMappa() {
  return PercorsoFileTmp(QStringLiteral("MapGps.html"));
}

bool ScriviMappaHtml(const std::vector<PuntoMappa>& punti) {
  const QString pagina = NomeFileMappa();
  // The old page goes first, so that a run that fails below does not leave the previous map to be
  // taken for the new one.
  if (QFileInfo::exists(pagina)) platform::RimuoviFile(pagina);
  // Only a plain number may stand where the script expects one.
  if (punti.empty() || !CoordinataValida(punti.front().latitudine) ||
      !CoordinataValida(punti.front().longitudine)) {
    MostraErrore(QStringLiteral("Mancano le coordinate del primo punto"));
    return false;
  }
  // The script library lies in the help folder: the page refers to it from its own folder.
  const QString leaflet = QDir(QFileInfo(pagina).absolutePath())
                              .relativeFilePath(PercorsoHelp(QStringLiteral("leaflet")));
  const QStringList righe = RigheMappaHtml(punti, leaflet);
  QString errore;
  // The text is encoded as UTF-8 to agree with the charset the page declares; otherwise accented
  // names would show wrongly.
  if (!platform::SalvaFileIntero(
          pagina, (righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(),
          &errore)) {
    MostraErrore(QStringLiteral("Non è stato possibile scrivere il file ") + pagina +
                 QStringLiteral("\r\n") + errore);
    return false;
  }
  ApriMappa();
  return true;
}

void ApriMappa() {
  // fromLocalFile builds a proper file URL even when the temporary folder's path contains spaces.
  platform::ApriConProgrammaAssociato(QUrl::fromLocalFile(NomeFileMappa()));
}

void CreaMappaAnagrafiche(RecArchivio* archivio, bool daRiepilogo,
                          const QList<QStringList>& elencoRiepilogo) {
  if (archivio == nullptr) return;
  // Both the analysis module and the registry's own module must be open to the user before any
  // data is read.
  if (!ControllaAccesso(kMappaModuloAnalisi, false, true)) return;
  if (!ControllaAccesso(ModuloAccessoArchivio(archivio->TipoArc7), false, true)) return;
  std::vector<PuntoMappa> punti;
  if (!daRiepilogo) {
    const int campoCitta = NumCampoAttivo(archivio, kMappaCampoCitta);
    const int campoCap = NumCampoAttivo(archivio, kMappaCampoCap);
    // A field number of zero or less means the registry has no such field; the run stops only when
    // both are lacking.
    if (campoCitta <= 0 && campoCap <= 0) {
      MostraErrore(
          QString::fromUtf8("Non esiste un campo Città o CAP nell'archivio per individuare "
                            "la posizione sulla mappa"));
      return;
    }
    if (!RicercaElementi(archivio,
                         NomeElementiArchivio(archivio) + QStringLiteral(" da analizzare"), false,
                         true, false, false, false, false))
      return;
    ELEM* primo = archivio->PElemtr != nullptr ? archivio->PElemtr : archivio->PE;
    // Confirming the search without choosing anything ends here, before an existing page is
    // deleted.
    if (ContaSelezionati(primo) <= 0) return;
    for (ELEM* e = primo; e != nullptr; e = e->Psucc) {
      if (!e->ValidoSel) continue;
      // The town is brought to one form before it is used, because the same text is the key for
      // grouping and for the look-up in the coordinate file.
      const QString citta =
          campoCitta > 0
              ? PulisciMaiuscoloAscii(LeggiCampoElemento(archivio, e, campoCitta).trimmed())
              : QString();
      const QString cap =
          campoCap > 0 ? LeggiCampoElemento(archivio, e, campoCap).trimmed() : QString();
      if (citta.isEmpty()) continue;
      AggiungiPuntoMappa(punti, citta, cap);
    }
  } else {
    // Row 0 is skipped, and value() makes a short row read as empty. The towns are used as they
    // stand here, so the summary must supply them in the form of the coordinate file's keys.
    for (int r = 1; r < elencoRiepilogo.size(); ++r) {
      const QString citta = elencoRiepilogo[r].value(0);
      if (citta.isEmpty()) continue;
      AggiungiPuntoMappa(punti, citta, elencoRiepilogo[r].value(1));
    }
  }
  // The points must be placed before the page is written, which needs the first point's
  // coordinates. ScriviMappaHtml shows its own errors, so its result is not used.
  CercaCoordinatePunti(punti);
  ScriviMappaHtml(punti);
}

}  // namespace qo
