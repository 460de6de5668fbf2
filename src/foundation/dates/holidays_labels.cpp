#include "foundation/dates/holidays_labels.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace qo {

namespace {

const QString kFestivita =
    QStringLiteral("01/01 06/01 25/04 01/05 02/06 15/08 01/11 08/12 25/12 26/12");

// The usual system colours of Windows, by index, for colour values stored as system
// colours (negative values: 0x80000000 + index).
const uint32_t kColoriSistema[31] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800, 0xF0F0F0};

// A colour value as red + green * 256 + blue * 65536, system colours resolved.
int64_t ColoreInRgb(int colore) {
  if (colore >= 0) return colore;
  const int indice = colore & 0xFF;
  return indice < 31 ? kColoriSistema[indice] : 0;
}

bool Separatore(QChar c) {
  return c == u'/' || c == u'\\';
}

}  // namespace

bool GiornoFestivo(int giorno, int mese, int anno) {
  if (GiornoSettimana(giorno, mese, anno) == 7) return true;
  return kFestivita.contains(GiornoMeseDueCifre(giorno) + u'/' + GiornoMeseDueCifre(mese));
}

QString EtichettaData(int giorno, int mese, int anno) {
  return QString::number(CodificaData(giorno, mese, anno)).mid(2, 10) + u' ' +
         GiornoMeseDueCifre(giorno) + u'-' + GiornoMeseDueCifre(mese) + u'-' + AnnoInTesto(anno);
}

QString EtichettaDataLavoro() {
  return EtichettaData(GiornoLavoro, MeseLavoro, AnnoLavoro);
}

QString ChiaveDataTesto(const QString& testoData) {
  QString testo;
  FormattaNumero(0, true, testo, CodificaDataTesto(testoData));
  return testo;
}

QString DataDaChiaveTesto(const QString& testoChiave) {
  const int chiave = ConvertiIntero(testoChiave);
  if (chiave <= 0) return QString();
  return CodiceDataInTesto(chiave);
}

void AvvisaDataAnte1980(double data) {
  if (data < QDateInDateTime(QDate(1980, 1, 1))) {
    MostraTradotto(QStringLiteral("Attenzione! Data non corretta, precedente al 1980"));
  }
}

int CambiaLuminosita(int colore, int variazione) {
  int64_t rgb = ColoreInRgb(colore);
  if (rgb < 0) rgb = -rgb;
  int canali[3] = {static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                   static_cast<int>((rgb >> 16) & 0xFF)};
  const int media = (canali[0] + canali[1] + canali[2]) / 3;
  const int64_t obiettivo = static_cast<int64_t>(media) + variazione;
  const int bersaglio = obiettivo < 0 ? 0 : (obiettivo > 255 ? 255 : static_cast<int>(obiettivo));
  const double fattore = DividiReale(bersaglio, media);
  int risultato = 0;
  int scala = 1;
  for (int& canale : canali) {
    // Halves go to the even neighbour.
    const int valore = static_cast<int>(std::nearbyint(canale * fattore));
    risultato += LimitaValore(valore, 0, 255) * scala;
    scala *= 256;
  }
  return risultato;
}

QString NormalizzaInteroTesto(const QString& testo, int minimo, int massimo) {
  bool errore = false;
  const int valore = ConvertiInteroFlag(testo, errore);
  if (errore) {
    ErroreTradotto(QStringLiteral("Dati numerici errati"));
    return testo;
  }
  return InteroInTestoVuoto(LimitaValore(valore, minimo, massimo));
}

// The new name replaces a file of that name in one step, so that a failed rename never
// leaves the old file renamed nowhere and the replaced one already deleted.
bool RinominaFile(const QString& vecchioNome, const QString& nuovoNome) {
  if (vecchioNome.compare(nuovoNome, Qt::CaseInsensitive) == 0) return false;
  const QString vecchio = platform::TrovaPercorso(vecchioNome);
  if (!QFileInfo(vecchio).isFile()) return false;
  // A file whose name differs from the new one only in letter case is the same file for
  // the data folders that come from Windows: it goes first.
  const QString esistente = platform::TrovaPercorso(nuovoNome);
  if (esistente != nuovoNome && QFileInfo(esistente).isFile()) CancellaFileSeEsiste(esistente);
  return std::rename(QFile::encodeName(vecchio).constData(),
                     QFile::encodeName(nuovoNome).constData()) == 0;
}

bool RinominaEstensione(const QString& nomeFile, const QString& estensione) {
  const int pos = PosizioneEstensione(nomeFile);
  const QString base = pos >= 0 ? nomeFile.left(pos) : nomeFile;
  return RinominaFile(nomeFile, base + u'.' + estensione);
}

QString CartellaEsistenteODefault(const QString& cartella, const QString& predefinita) {
  const QString risolta = RisolviCartellaRelativa(cartella);
  if (!risolta.isEmpty() && QFileInfo(platform::TrovaPercorso(risolta)).isDir()) return cartella;
  return predefinita;
}

// The data folder is matched as a whole folder: a sibling whose name merely begins with
// the same letters ("Dati2" beside "Dati") is not inside it.
QString RendiCartellaRelativaSe(const QString& percorso, bool flag) {
  if (!flag) return percorso;
  QString base = DirDati;
  while (!base.isEmpty() && Separatore(base.back())) base.chop(1);
  if (base.isEmpty() || !percorso.startsWith(base, Qt::CaseInsensitive)) return percorso;
  if (percorso.size() > base.size() && !Separatore(percorso.at(base.size()))) return percorso;
  const QString resto = PulisciTesto(percorso.mid(base.size(), 999));
  if (resto.isEmpty() || (resto.size() == 1 && Separatore(resto.front()))) return QString();
  if (Separatore(resto.front())) return u'.' + resto.mid(1);
  return u'.' + resto;
}

QString RendiCartellaRelativa(const QString& percorso) {
  return RendiCartellaRelativaSe(percorso, true);
}

}  // namespace qo
