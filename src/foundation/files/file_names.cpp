#include "foundation/files/file_names.h"

#include "foundation/files/io_checks.h"
#include "foundation/globals.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <optional>

namespace qo {

namespace {

const QString kBarra = QStringLiteral("/");
const QString kNomeVuoto = QStringLiteral("Temp");

bool Separatore(QChar c) {
  return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

QString ConBarre(QString testo) {
  testo.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return testo;
}

int UltimoSeparatore(const QString& testo) {
  for (int i = int(testo.size()) - 1; i >= 0; --i)
    if (Separatore(testo.at(i))) return i;
  return -1;
}

// A name that starts at the root or holds a ".." part would leave the folder it is
// joined to; one made only of "." parts would name the folder itself.
bool EsceDallaCartella(const QString& nomeConBarre) {
  if (nomeConBarre.startsWith(QLatin1Char('/'))) return true;
  const QStringList parti = nomeConBarre.split(QLatin1Char('/'));
  if (parti.contains(QStringLiteral(".."))) return true;
  for (const QString& parte : parti)
    if (!parte.isEmpty() && parte != QStringLiteral(".")) return false;
  return !nomeConBarre.isEmpty();
}

// Whether two names lead to the same file (the same spelling, or two spellings of one
// existing file, such as a link or "./x"), so that writing one never truncates the other.
bool StessoFile(const QString& a, const QString& b) {
  if (StessoNome(a, b)) return true;
  const QString ca = QFileInfo(platform::TrovaPercorso(a)).canonicalFilePath();
  const QString cb = QFileInfo(platform::TrovaPercorso(b)).canonicalFilePath();
  return !ca.isEmpty() && ca == cb;
}

// --- Text files as lines of 8-bit text. Latin-1 maps every byte to one character and
// back, so untouched lines are written exactly as they were read; the clean-up only
// looks for ASCII texts and for characters that are the same in Windows-1252.

QList<QByteArray> DividiRighe(const QByteArray& dati) {
  QList<QByteArray> righe;
  qsizetype inizio = 0;
  const qsizetype n = dati.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char c = dati.at(i);
    if (c != '\r' && c != '\n') continue;
    righe << dati.mid(inizio, i - inizio);
    if (c == '\r' && i + 1 < n && dati.at(i + 1) == '\n') ++i;
    inizio = i + 1;
  }
  if (inizio < n) righe << dati.mid(inizio);
  return righe;
}

QByteArray UnisciRighe(const QList<QByteArray>& righe) {
  QByteArray dati;
  for (const QByteArray& r : righe) {
    dati += r;
    dati += "\r\n";
  }
  return dati;
}

QStringList RigheTesto(const QByteArray& dati) {
  QStringList righe;
  for (const QByteArray& r : DividiRighe(dati)) righe << QString::fromLatin1(r);
  return righe;
}

QByteArray DatiDaRighe(const QStringList& righe) {
  QByteArray dati;
  for (const QString& r : righe) {
    dati += r.toLatin1();
    dati += "\r\n";
  }
  return dati;
}

bool LeggiDati(const QString& percorso, QByteArray& dati) {
  const ConservaRisultatoIO conserva;
  return platform::LeggiFileIntero(percorso, dati);
}

bool SalvaDati(const QString& percorso, const QByteArray& dati) {
  const ConservaRisultatoIO conserva;
  return platform::SalvaFileIntero(percorso, dati);
}

// The broken ending of a style-sheet instruction written by some programs.
void RiparaFoglioStile(QString& riga) {
  riga.replace(QStringLiteral("xsl\"q?>"), QStringLiteral("xsl\"?>"));
}

// Prepares the working copy of a file for the lossy clean-up routines.
bool PreparaCopiaDiLavoro(const QString& file, QString& copia) {
  copia.clear();
  if (TestoVuoto(file) || !platform::EsisteFile(file)) return false;
  const QString destinazione = CopiaDiLavoroXml(file);
  if (!StessoFile(file, destinazione)) {
    QByteArray dati;
    if (!LeggiDati(file, dati)) return false;
    QDir().mkpath(QFileInfo(destinazione).absolutePath());
    if (!SalvaDati(destinazione, dati)) return false;
  }
  copia = destinazione;
  return true;
}

// The clean-up routines' common course: `riscrivi` gets the bytes of the working copy and
// returns the bytes to put in their place, or nothing when the copy stays as it is. Returns
// the copy's path, empty when it could not be made, read or written again; `modificato` says
// whether it was written again.
QString RiscriviCopiaDiLavoro(const QString& file, bool* modificato,
                              std::optional<QByteArray> (*riscrivi)(const QByteArray&)) {
  if (modificato) *modificato = false;
  QString copia;
  if (!PreparaCopiaDiLavoro(file, copia)) return QString();
  QByteArray dati;
  if (!LeggiDati(copia, dati)) return QString();
  const std::optional<QByteArray> nuovi = riscrivi(dati);
  if (nuovi) {
    if (!SalvaDati(copia, *nuovi)) return QString();
    if (modificato) *modificato = true;
  }
  return copia;
}

}  // namespace

// --- Paths ------------------------------------------------------------------------------

QString NomeDentroCartella(const QString& nome) {
  const QString n = ConBarre(nome);
  if (!EsceDallaCartella(n)) return n;
  const QStringList parti = n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (auto it = parti.crbegin(); it != parti.crend(); ++it)
    if (*it != QStringLiteral(".") && *it != QStringLiteral("..")) return *it;
  return QString();
}

QString PercorsoInCartella(const QString& cartella, const QString& nome) {
  QString n = NomeDentroCartella(nome);
  if (n.isEmpty() && !nome.isEmpty()) n = kNomeVuoto;  // only dots and separators
  if (cartella.isEmpty()) return n;
  // A folder named relative to the data folder (".Archivi", the default of a new company)
  // lies there, never in the working directory of the process.
  QString c = cartella.startsWith(QLatin1Char('.')) && !DirDati.startsWith(QLatin1Char('.'))
                  ? RisolviCartellaRelativa(cartella)
                  : ConBarre(cartella);
  if (!c.endsWith(QLatin1Char('/'))) c += kBarra;
  return c + n;
}

QString PercorsoCompleto(const QString& cartella, const QString& nome) {
  QString n = nome;
  if (TestoVuoto(n)) {
    AvvisaConSuffisso(QStringLiteral("Nome File Vuoto"),
                      QStringLiteral(" \"") + cartella + QStringLiteral("\""));
    n = kNomeVuoto;
  }
  if (!cartella.isEmpty()) return PercorsoInCartella(RisolviCartellaRelativa(cartella), n);
  if (n.contains(QLatin1Char(':')) || (!n.isEmpty() && Separatore(n.at(0)))) return ConBarre(n);
  return PercorsoFileDati(n);
}

QString CompletaPercorso(const QString& cartella, const QString& nome) {
  if (UltimoSeparatore(nome) >= 0) return ConBarre(nome);
  QString n = nome;
  if (TestoVuoto(n)) {
    AvvisaConSuffisso(QStringLiteral("Nome File Vuoto"),
                      QStringLiteral(" \"") + cartella + QStringLiteral("\""));
    n = kNomeVuoto;
  }
  if (!cartella.isEmpty()) return PercorsoInCartella(RisolviCartellaRelativa(cartella), n);
  return PercorsoFileDati(n);
}

QString PercorsoCompletoSeNome(const QString& cartella, const QString& nome) {
  return TestoVuoto(nome) ? QString() : PercorsoCompleto(cartella, nome);
}

QString PercorsoConEstensione(const QString& cartella, const QString& file, const QString& est) {
  return PercorsoCompleto(cartella, CambiaEstensione(NomeFileNudo(file), est));
}

QString PercorsoNomeInCartella(const QString& cartella, const QString& file) {
  return PercorsoCompleto(cartella, NomeFileSenzaCartella(file));
}

QString PercorsoFileProgramma(const QString& nome) {
  return PercorsoInCartella(DirProgramma, nome);
}
QString PercorsoFileAltri(const QString& nome) {
  return PercorsoInCartella(DirAltri, nome);
}
QString PercorsoFileTmp(const QString& nome) {
  return PercorsoInCartella(DirTmp, nome);
}
QString PercorsoFileDati(const QString& nome) {
  return PercorsoInCartella(DirDati, nome);
}
QString PercorsoFileSys(const QString& nome) {
  return PercorsoInCartella(DirSys, nome);
}

QString RisolviCartellaRelativa(const QString& cartella) {
  if (!cartella.startsWith(QLatin1Char('.'))) return ConBarre(cartella);
  // ".Archivi" and the Windows form ".\Archivi" both name Archivi in the data folder;
  // "." alone is the data folder itself.
  QString resto = ConBarre(cartella.mid(1));
  while (resto.startsWith(QLatin1Char('/'))) resto.remove(0, 1);
  if (TestoVuoto(resto)) return ConBarre(DirDati);
  return PercorsoCompleto(DirDati, resto);
}

QString CartellaOData(const QString& cartella) {
  return TestoVuoto(cartella) ? ConBarre(DirDati) : RisolviCartellaRelativa(cartella);
}

QString CartellaSistema() {
  return CartellaOData(DirSys);
}

QString CartellaDelFile(const QString& cartella, const QString& file) {
  return TestoNonVuoto(file) ? CartellaFile(file) : CartellaOData(cartella);
}

QString PercorsoSottocartella(const QString& cartella, const QString& sotto) {
  const QString c = RisolviCartellaRelativa(cartella);
  if (c.isEmpty()) return ConBarre(sotto);
  if (sotto.isEmpty()) return c;
  return PercorsoInCartella(c, sotto);
}

QString CartellaPdf(const QString& cartella) {
  return PercorsoSottocartella(cartella, QStringLiteral("Pdf"));
}
QString CartellaXml(const QString& cartella) {
  return PercorsoSottocartella(cartella, QStringLiteral("Xml"));
}
QString CartellaDocPdf(const QString& cartella) {
  return PercorsoSottocartella(cartella, QStringLiteral("DocPdf"));
}

QString CartellaSuperiore(const QString& percorso) {
  const QString p = PulisciTesto(percorso);
  for (int i = int(p.size()) - 2; i >= 0; --i)
    if (Separatore(p.at(i))) return ConBarre(p.left(i + 1));
  return QString();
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

// --- Names ------------------------------------------------------------------------------

int PosizioneEstensione(const QString& nome) {
  const int punto = int(nome.lastIndexOf(QLatin1Char('.')));
  if (punto < 0 || punto < UltimoSeparatore(nome)) return -1;
  if (nome.size() - punto - 1 > 7) return -1;
  return punto;
}

QString EstensioneFile(const QString& nome) {
  const int p = PosizioneEstensione(nome);
  return p < 0 ? QString() : nome.mid(p + 1, 100);
}

QString EstensioneODefault(const QString& nome, const QString& predefinita) {
  const QString est = EstensioneFile(nome);
  return est.isEmpty() ? predefinita : est;
}

bool HaEstensione(const QString& nome, const QString& est) {
  return StessoNome(EstensioneFile(nome), est);
}

QString TogliEstensione(const QString& nome) {
  const int p = PosizioneEstensione(nome);
  return p < 0 ? nome : nome.left(p);
}

QString CambiaEstensione(const QString& nome, const QString& est) {
  if (TestoVuoto(nome)) return QString();
  return TogliEstensione(nome) + QLatin1Char('.') + est;
}

QString AggiungiEstensione(const QString& nome, const QString& est) {
  if (TestoVuoto(nome) || PosizioneEstensione(nome) >= 0) return nome;
  return nome + QLatin1Char('.') + est;
}

QString SostituisciEstensione(const QString& nome, const QString& est) {
  for (int i = int(nome.size()) - 1; i >= 0; --i) {
    const QChar c = nome.at(i);
    if (Separatore(c) || c == QLatin1Char(':')) break;
    if (c == QLatin1Char('.')) return nome.left(i) + QLatin1Char('.') + est;
  }
  return nome + QLatin1Char('.') + est;
}

QString NomeFileSenzaCartella(const QString& percorso) {
  for (int i = int(percorso.size()) - 1; i >= 0; --i) {
    const QChar c = percorso.at(i);
    if (Separatore(c) || c == QLatin1Char(':')) return percorso.mid(i + 1);
  }
  return percorso;
}

QString CartellaFile(const QString& percorso) {
  for (int i = int(percorso.size()) - 1; i >= 0; --i) {
    const QChar c = percorso.at(i);
    if (c == QLatin1Char(':')) return ConBarre(percorso.left(i + 1));
    if (!Separatore(c)) continue;
    if (i == 0) return kBarra;  // a file in the root folder
    if (percorso.at(i - 1) == QLatin1Char(':')) return ConBarre(percorso.left(i + 1));  // "C:\"
    return ConBarre(percorso.left(i));
  }
  return QString();
}

QString NomeFileNudo(const QString& percorso) {
  const QString senza = TogliEstensione(percorso);
  return senza.mid(UltimoSeparatore(senza) + 1);
}

QString NomeFileStampabile(const QString& percorso) {
  QString nome = percorso.mid(UltimoSeparatore(percorso) + 1);
  const int punto = int(nome.indexOf(QLatin1Char('.')));
  if (punto >= 0) nome.truncate(punto);
  return SoloStampabili(nome);
}

QString SoloStampabili(const QString& testo) {
  const QString t = PulisciTesto(testo);
  QString r;
  r.reserve(t.size());
  for (const QChar c : t) {
    const char16_t u = c.unicode();
    if (u == ' ' || u == '-' || u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
        (u >= 'a' && u <= 'z'))
      r += c;
  }
  return r;
}

QString NomeFileDaTesto(const QString& testo) {
  QString normale;
  NormalizzaMaiuscole(testo, normale);
  QString r = SoloStampabili(normale);
  r.remove(QLatin1Char(' '));
  return r;
}

QString NomeFileSicuro(const QString& testo) {
  QString nome;
  nome.reserve(testo.size());
  for (const QChar c : testo) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
        c.unicode() < 32 || c.unicode() == 127)
      nome += QLatin1Char('-');
    else if (c == QLatin1Char('.') && nome.endsWith(QLatin1Char('.')))
      continue;
    else
      nome += c;
  }
  qsizetype inizio = 0;
  qsizetype fine = nome.size();
  const auto daTogliere = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
  while (inizio < fine && daTogliere(nome[inizio])) ++inizio;
  while (fine > inizio && daTogliere(nome[fine - 1])) --fine;
  nome = nome.mid(inizio, fine - inizio);
  return nome.isEmpty() ? QStringLiteral("_") : nome;
}

QString AccorciaNomeFile(const QString& percorso, int n) {
  const QString nome = NomeFileSenzaCartella(percorso);
  if (nome.size() <= n) return nome;
  const int limite = n < 0 ? 0 : n;
  if (PosizioneEstensione(nome) < 0) return nome.left(limite);
  const QString est = EstensioneFile(nome);
  const int resto = limite - int(est.size()) - 1;
  return TogliEstensione(nome).left(resto < 0 ? 0 : resto) + QLatin1Char('.') + est;
}

bool StessoNome(const QString& a, const QString& b) {
  return UgualiMaiuscoli(a, b);
}

int PosSenzaMaiuscole(const QString& sotto, const QString& testo) {
  if (sotto.isEmpty()) return -1;
  const qsizetype esatta = testo.indexOf(sotto);
  if (esatta >= 0) return int(esatta);
  return int(testo.indexOf(sotto, 0, Qt::CaseInsensitive));
}

void AbbreviaPercorso(const QString& cartella, const QString& percorso, QString& testo) {
  auto separatore = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
  testo = percorso;
  if (cartella.isEmpty() || !percorso.startsWith(cartella)) return;
  if (separatore(cartella.back()) || percorso.size() == cartella.size()) {
    testo = QStringLiteral("...") + percorso.mid(cartella.size() - 1);
  } else if (separatore(percorso[cartella.size()])) {
    // Folders are kept without the closing separator: the path goes on with it.
    testo = QStringLiteral("...") + percorso.mid(cartella.size());
  }
  // Otherwise the path only begins with the same letters ("/dati2" after "/dati").
}

// --- Files ------------------------------------------------------------------------------

void CancellaFileSeEsiste(const QString& nome) {
  if (TestoVuoto(nome)) return;
  const QString reale = platform::TrovaPercorso(nome);
  // Through the checked layer: inside an act the file comes back when the act is undone.
  if (!QFileInfo(reale).isFile()) return;
  const ConservaRisultatoIO conserva;
  platform::RimuoviFile(reale);
}

void CreaFileVuoto(const QString& nome) {
  if (TestoVuoto(nome)) return;
  SalvaDati(nome, QByteArray());
}

bool CopiaFileTesto(const QString& src, const QString& dst) {
  if (TestoVuoto(src) || TestoVuoto(dst) || StessoFile(src, dst)) return false;
  QByteArray dati;
  if (!LeggiDati(src, dati)) return false;
  return SalvaDati(dst, UnisciRighe(DividiRighe(dati)));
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
  // Through the checked layer: inside an act (a cancellation rewriting the warehouse journal)
  // both names are kept by the journal, and come back when the act is undone. The result is
  // the return value; the layer's pending result is not left to the caller.
  const ConservaRisultatoIO conserva;
  return platform::SostituisciConRinomina(vecchio, nuovoNome);
}

bool RinominaEstensione(const QString& nomeFile, const QString& estensione) {
  const int pos = PosizioneEstensione(nomeFile);
  const QString base = pos >= 0 ? nomeFile.left(pos) : nomeFile;
  return RinominaFile(nomeFile, base + u'.' + estensione);
}

// --- XML clean-up -----------------------------------------------------------------------

QString TogliAccenti(const QString& testo) {
  static const std::pair<const char16_t*, const char*> sostituzioni[] = {
      {u"à", "a'"}, {u"è", "e'"}, {u"é", "e'"}, {u"ì", "i"},  {u"ò", "o'"}, {u"ù", "u'"},
      {u"À", "A'"}, {u"È", "E'"}, {u"É", "E'"}, {u"Ì", "I'"}, {u"Ò", "O'"}, {u"Ù", "U'"}};
  QString r = testo;
  for (const auto& [da, a] : sostituzioni)
    r.replace(QString::fromUtf16(da), QString::fromLatin1(a));
  return r;
}

QString TestoAscii(const QString& testo) {
  QString r = TogliAccenti(testo);
  for (QChar& c : r)
    if (c.unicode() < 32 || c.unicode() > 126) c = QLatin1Char(' ');
  return r;
}

bool EstraiXmlFattura(const QString& src, const QString& dst) {
  if (TestoVuoto(src) || TestoVuoto(dst) || StessoFile(src, dst)) return false;
  QByteArray dati;
  if (!LeggiDati(src, dati)) return false;

  static const QString inizi[] = {QStringLiteral("<?xml"), QStringLiteral("<p:FatturaElettronica "),
                                  QStringLiteral("<FatturaElettronica "),
                                  QStringLiteral(":FatturaElettronica ")};
  static const QString fini[] = {QStringLiteral("</p:FatturaElettronica>"),
                                 QStringLiteral("</FatturaElettronica>"),
                                 QStringLiteral(":FatturaElettronica>")};
  QStringList uscita;
  bool inizioTrovato = false;
  bool fineTrovata = false;
  for (QString riga : RigheTesto(dati)) {
    RiparaFoglioStile(riga);
    if (!inizioTrovato) {
      for (int k = 0; k < 4; ++k) {
        int p = PosSenzaMaiuscole(inizi[k], riga);
        if (p < 0) continue;
        if (k == 3) p = qMax(0, int(riga.lastIndexOf(QLatin1Char('<'), p)));
        uscita << riga.mid(p);
        inizioTrovato = true;
        break;
      }
      continue;  // the start line is not searched for the end
    }
    int fine = -1;
    for (const QString& tag : fini) {
      const int p = PosSenzaMaiuscole(tag, riga);
      if (p >= 0) {
        fine = p + int(tag.size());
        break;
      }
    }
    if (fine >= 0) {
      uscita << riga.left(fine);
      fineTrovata = true;
    } else if (!fineTrovata) {
      uscita << riga;
    }
  }
  if (uscita.size() < 5) {
    CancellaFileSeEsiste(dst);
    return false;
  }
  return SalvaDati(dst, DatiDaRighe(uscita));
}

QString CopiaDiLavoroXml(const QString& file) {
  const QString cartella = DirTmp.isEmpty() ? QDir::tempPath() : DirTmp;
  QString nome = NomeFileSenzaCartella(file);
  if (nome.isEmpty() || nome == QStringLiteral(".") || nome == QStringLiteral(".."))
    nome = kNomeVuoto;
  return PercorsoInCartella(cartella, nome);
}

namespace {

std::optional<QByteArray> SenzaMarcatoriBlocchi(const QByteArray& dati) {
  const qsizetype n = dati.size();
  qsizetype i = 0;
  auto leggi = [&](unsigned char& b) {
    if (i >= n) return false;
    b = static_cast<unsigned char>(dati.at(i++));
    return true;
  };
  auto stampabile = [](unsigned char b) { return b >= 33 && b <= 125; };

  QByteArray uscita;
  uscita.reserve(n);
  bool intestazioneTrovata = false;
  unsigned char b = 0;
  while (leggi(b)) {
    if (b != 4) {
      uscita += char(b);
      continue;
    }
    // A block header of the signed container: 0x04 and its length bytes.
    intestazioneTrovata = true;
    unsigned char c1 = 0, c2 = 0, c3 = 0, scarto = 0;
    if (!leggi(c1) || !leggi(c2) || !leggi(c3)) break;
    if (c1 == 0xE2 && c2 == 0x80 && c3 == 0x9A) {
      // Byte 0x82 turned into UTF-8 on the way: two length bytes follow.
      leggi(scarto);
      leggi(scarto);
    }
    if ((c1 == '\r' && c2 == '\n') || (c2 == '\r' && c3 == '\n')) leggi(scarto);
    if (stampabile(c1) && stampabile(c2) && stampabile(c3)) {
      uscita += char(c2);
      uscita += char(c3);
    }
    if (leggi(b)) uscita += char(b);
  }
  if (!intestazioneTrovata) return std::nullopt;
  // The cleaned text replaces the copy line by line, as a text copy would.
  return UnisciRighe(DividiRighe(uscita));
}

}  // namespace

QString TogliMarcatoriBlocchi(const QString& file, bool* modificato) {
  return RiscriviCopiaDiLavoro(file, modificato, SenzaMarcatoriBlocchi);
}

namespace {

std::optional<QByteArray> ElementiXmlSeparati(const QByteArray& dati) {
  QStringList uscita;
  bool cambiato = false;
  for (QString riga : RigheTesto(dati)) {
    if (riga.contains(QStringLiteral("><"))) {
      riga.replace(QStringLiteral("><"), QStringLiteral(">\n<"));
      uscita << riga.split(QLatin1Char('\n'));
      cambiato = true;
    } else {
      uscita << riga;
    }
  }
  if (!cambiato) return std::nullopt;
  return DatiDaRighe(uscita);
}

}  // namespace

QString SeparaElementiXml(const QString& file, bool* modificato) {
  return RiscriviCopiaDiLavoro(file, modificato, ElementiXmlSeparati);
}

namespace {

std::optional<QByteArray> XmlFatturaPulito(const QByteArray& dati) {
  static const QString venti(20, QLatin1Char(' '));
  static const QString inizioCdata = QStringLiteral("<![CDATA[");
  static const QString fineCdata = QStringLiteral("]]>");
  QStringList uscita;
  bool cambiato = false;
  int nonVuote = 0;
  for (const QString& originale : RigheTesto(dati)) {
    QString riga = originale;
    if (riga.size() > 1000) riga.remove(venti);
    riga = PulisciTestoDestra(TestoAscii(TogliControlli(riga)));
    RiparaFoglioStile(riga);
    riga.replace(QStringLiteral("\"utf-16\""), QStringLiteral("\"utf-8\""));
    if (!riga.isEmpty()) {
      ++nonVuote;
      if (nonVuote <= 5 && riga.contains(QStringLiteral("<?xml"))) riga = TogliSpaziIniziali(riga);
    }
    const qsizetype i = riga.indexOf(inizioCdata);
    if (i >= 0) {
      const qsizetype j = riga.indexOf(fineCdata, i + inizioCdata.size());
      if (j >= 0) {
        QString dentro = riga.mid(i + inizioCdata.size(), j - i - inizioCdata.size());
        for (QChar& c : dentro)
          if (c == QLatin1Char('&') || c == QLatin1Char('<') || c == QLatin1Char('>'))
            c = QLatin1Char(' ');
        riga = riga.left(i) + dentro + riga.mid(j + fineCdata.size());
      }
    }
    if (riga != originale) cambiato = true;
    uscita << riga;
  }
  if (!cambiato) return std::nullopt;
  return DatiDaRighe(uscita);
}

}  // namespace

QString PulisciXmlFattura(const QString& file, bool* modificato) {
  return RiscriviCopiaDiLavoro(file, modificato, XmlFatturaPulito);
}

bool DecodificaBase64Xml(const QString& src, const QString& dst, QString* errore) {
  if (errore) errore->clear();
  if (TestoVuoto(src) || TestoVuoto(dst) || StessoFile(src, dst)) return false;
  QByteArray dati;
  if (!LeggiDati(src, dati)) return false;

  QList<QByteArray> uscita;
  QByteArray buffer;
  bool riuscito = true;
  for (const QByteArray& riga : DividiRighe(dati)) {
    QByteArray::FromBase64Result decodifica;
    if (riga.size() % 4 == 0)
      decodifica = QByteArray::fromBase64Encoding(riga, QByteArray::AbortOnBase64DecodingErrors);
    if (riga.size() % 4 != 0 || !decodifica) {
      riuscito = false;
      if (errore) *errore = QStringLiteral("Base64: Incorrect string format");
      break;
    }
    buffer += *decodifica;
    for (qsizetype k = buffer.indexOf("><"); k >= 0; k = buffer.indexOf("><")) {
      uscita << buffer.left(k + 1);
      buffer.remove(0, k + 1);
    }
  }
  if (!buffer.isEmpty()) uscita << buffer;
  return SalvaDati(dst, UnisciRighe(uscita)) && riuscito;
}

}  // namespace qo
