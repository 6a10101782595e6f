<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="nl">
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../ui/aboutdialog.cpp" line="+65"/>
        <source>Feedsmith is een programma van Chronvale.</source>
        <translation>Feedsmith est un programme de Chronvale.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>About Feedsmith</source>
        <translation>À propos de Feedsmith</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Feedsmith versie:</source>
        <translation>Version de Feedsmith :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sluiten</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>CreateXML</name>
    <message>
        <location filename="../documents/createxml.cpp" line="+185"/>
        <source>Er is geen folder opgegeven voor het aanmaken van XML</source>
        <translation>Aucun dossier n&apos;a été indiqué pour la création du XML</translation>
    </message>
    <message>
        <location filename="../documents/createxml_events.cpp" line="+51"/>
        <source>created xml for</source>
        <translation>xml créé pour</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>created json for</source>
        <translation>json créé pour</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+4"/>
        <source>created xml</source>
        <translation>xml créé</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+4"/>
        <source>created json</source>
        <translation>json créé</translation>
    </message>
    <message>
        <location filename="../documents/createxml_menu.cpp" line="+64"/>
        <location line="+2"/>
        <location filename="../documents/createxml_teampoints.cpp" line="+41"/>
        <location line="+2"/>
        <location filename="../documents/createxml_whatishappening.cpp" line="+30"/>
        <location line="+2"/>
        <source>created</source>
        <translation>créé</translation>
    </message>
    <message>
        <location filename="../documents/sections/participations.cpp" line="+17"/>
        <location line="+2"/>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <location line="-1"/>
        <location line="+2"/>
        <source>q</source>
        <translation>q</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qR</source>
        <translation>qR</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qJ</source>
        <translation>qJ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qD</source>
        <translation>qD</translation>
    </message>
</context>
<context>
    <name>FTP</name>
    <message>
        <location filename="../transfer/uploadmirror.cpp" line="+248"/>
        <source>Upload finished: %1</source>
        <translation>Envoi terminé : %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Upload failed: %1</source>
        <translation>Échec de l&apos;envoi : %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connect to host finished: %1</source>
        <translation>Connexion au serveur terminée : %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connect to host failed: %1</source>
        <translation>Échec de la connexion au serveur : %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Listing abandoned: %1</source>
        <translation>Liste abandonnée : %1</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Uploaded OK</source>
        <translation>Envoi réussi</translation>
    </message>
</context>
<context>
    <name>FtpClient</name>
    <message>
        <location filename="../transfer/ftpclient.cpp" line="+954"/>
        <source>host key of %1 has changed, refused: the server shows %2, %3 holds another</source>
        <translation>la clé d&apos;hôte de %1 a changé, refusée : le serveur présente %2, %3 en contient une autre</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>host key of %1 is unknown, refused: the server shows %2; accept it as host key or add it to %3</source>
        <translation>la clé d&apos;hôte de %1 est inconnue, refusée : le serveur présente %2 ; acceptez-la comme clé d&apos;hôte ou ajoutez-la à %3</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../ui/mainwindow.cpp" line="+248"/>
        <location line="+864"/>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <location line="-862"/>
        <location line="+863"/>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <location line="-757"/>
        <source>Er is geen directory opgegeven.
</source>
        <translation>Aucun répertoire n&apos;a été indiqué.
</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Er is geen gebruikersnaam opgegeven.
</source>
        <translation>Aucun nom d&apos;utilisateur n&apos;a été indiqué.
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Er is geen wachtwoord opgegeven.
</source>
        <translation>Aucun mot de passe n&apos;a été indiqué.
</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Niet ingevuld</source>
        <translation>Informations manquantes</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../ui/mainwindowui.cpp" line="+262"/>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <location line="+55"/>
        <location filename="../ui/mainwindowui.cpp" line="+1"/>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Documenten aanmaken</source>
        <translation>Création des documents</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Onderdelen geschreven: %1 van %2</source>
        <translation>Épreuves écrites : %1 sur %2</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Open folder</source>
        <translation>Ouvrir un dossier</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>De map moet een volledig pad zijn: %1</source>
        <translation>Le dossier doit être un chemin complet : %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is een bestand, geen map</source>
        <translation>%1 est un fichier, pas un dossier</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../ui/mainwindowui.cpp" line="+9"/>
        <source>De map waarin de bestanden komen; typ een volledig pad of kies er een</source>
        <translation>Le dossier où vont les fichiers ; saisissez un chemin complet ou choisissez-en un</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../ui/mainwindowui.cpp" line="-12"/>
        <source>Verberg details</source>
        <translation>Masquer les détails</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../ui/mainwindowui.cpp" line="+1"/>
        <source>Toon details</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Webpagina uitgezet: zij leest de JSON-bestanden</source>
        <translation>Page web désactivée : elle lit les fichiers JSON</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>JSON aangezet: de webpagina leest de JSON-bestanden</source>
        <translation>JSON activé : la page web lit les fichiers JSON</translation>
    </message>
    <message>
        <location line="+97"/>
        <location filename="../ui/mainwindowui.cpp" line="+15"/>
        <source>Afsluiten</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ben je zeker dat je Feedsmith wilt afsluiten?</source>
        <translation>Voulez-vous vraiment quitter Feedsmith ?</translation>
    </message>
    <message>
        <location line="+304"/>
        <source>Meer servers (%1)...</source>
        <translation>Autres serveurs (%1)...</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>wacht op de start</source>
        <translation>en attente du démarrage</translation>
    </message>
    <message>
        <location filename="../ui/mainwindowui.cpp" line="-60"/>
        <source>Naar map:</source>
        <translation>Vers le dossier :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 1) Kies een directory voor het aanmaken van bestanden.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Étape 1) Choisissez un répertoire où créer les fichiers.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Webpagina met live uitslagen (leest de JSON)</source>
        <translation>Page web des résultats en direct (lit le JSON)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 2) Geef een server op om de files naar te uploaden&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Étape 2) Indiquez un serveur vers lequel envoyer les fichiers&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Adres:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Netwerkmap:</source>
        <translation>Dossier distant :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gebruikersnaam:</source>
        <translation>Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+28"/>
        <location line="+4"/>
        <source>Wachtwoord:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>Alleen XML/JSON/fotofinish:</source>
        <translation>Uniquement XML/JSON/photo-finish :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gelijktijdige uploads:</source>
        <translation>Envois simultanés :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Versleuteld (TLS):</source>
        <translation>Chiffré (TLS) :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CA-bestand:</source>
        <translation>Fichier CA :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Certificaten om dat van de server mee te controleren; leeg: die van het systeem</source>
        <translation>Certificats pour vérifier celui du serveur ; vide : ceux du système</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>upload enkel XML&apos;s en JSON&apos;s uit de root folder en alles in de folder met fotofinish afbeeldingen</source>
        <translation>n&apos;envoyer que les fichiers XML et JSON du dossier racine et tout le contenu du dossier des images photo-finish</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Servers die dezelfde bestanden krijgen, elk met zijn eigen adres, login en status</source>
        <translation>Serveurs qui reçoivent les mêmes fichiers, chacun avec son adresse, sa connexion et son état</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 3) Geef aan welke wedstrijd u wilt aanmaken.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Étape 3) Indiquez la compétition pour laquelle créer les fichiers.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Server:</source>
        <translation>Serveur :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Met de hand</source>
        <translation>À la main</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Geef de databaseserver zelf op, als het netwerk het zoeken naar servers tegenhoudt</source>
        <translation>Indiquez vous-même le serveur de base de données, si le réseau bloque la recherche des serveurs</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Geen server gevonden: vink &quot;Met de hand&quot; aan</source>
        <translation>Aucun serveur trouvé : cochez « À la main »</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>De servers die op het netwerk antwoordden. Staat de jouwe er niet bij, controleer dan of ze aan staat en in hetzelfde netwerk zit, of vul ze met de hand in.</source>
        <translation>Les serveurs qui ont répondu sur le réseau. Si le vôtre n&apos;y figure pas, vérifiez qu&apos;il est allumé et sur le même réseau, ou saisissez-le à la main.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Host:</source>
        <translation>Hôte :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Poort:</source>
        <translation>Port :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gebruiker:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Monitor:</source>
        <translation>Suivi :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>De login waarmee het volgen van wijzigingen op dezelfde server inlogt</source>
        <translation>Le compte avec lequel le suivi des modifications se connecte au même serveur</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Competitie:</source>
        <translation>Compétition :</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Minimaliseren</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verberg het venster; publiceren gaat door</source>
        <translation>Masquer la fenêtre ; la publication continue</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stop met publiceren en sluit het programma</source>
        <translation>Arrêter la publication et fermer le programme</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Over</source>
        <translation>À propos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Over Feedsmith</source>
        <translation>À propos de Feedsmith</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Over Qt</source>
        <translation>À propos de Qt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kies een map</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Console leegmaken</source>
        <translation>Vider la console</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start of stop het publiceren</source>
        <translation>Démarrer ou arrêter la publication</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Taal</source>
        <translation>Langue</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.cpp" line="-689"/>
        <source>Er is geen server gekozen.
</source>
        <translation>Aucun serveur n&apos;a été choisi.
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Er is geen competitie gekozen.
</source>
        <translation>Aucune compétition n&apos;a été choisie.
</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Publiceren gestart.</source>
        <translation>Publication démarrée.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Publiceren gestopt.</source>
        <translation>Publication arrêtée.</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>De competities van %1 konden niet gelezen worden: %2</source>
        <translation>Les compétitions de %1 n&apos;ont pas pu être lues : %2</translation>
    </message>
    <message>
        <location line="-287"/>
        <source>Database gelezen: %1</source>
        <translation>Base de données lue : %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Laatste upload: %1</source>
        <translation>Dernier envoi : %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wachtende bestanden: %1</source>
        <translation>Fichiers en attente : %1</translation>
    </message>
</context>
<context>
    <name>NetworkAccess</name>
    <message>
        <location filename="../transfer/ftpclient.cpp" line="-852"/>
        <source>No error</source>
        <translation>Pas d&apos;erreur</translation>
    </message>
    <message>
        <location line="+654"/>
        <source>Download complete</source>
        <translation>Téléchargement terminé</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <location filename="../output/outputfolder.cpp" line="+25"/>
        <source>%1 is a symbolic link: no photo-finish images are written through it</source>
        <translation>%1 est un lien symbolique : aucune image de photo-finish n&apos;est écrite à travers lui</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is not a folder: no photo-finish images are written</source>
        <translation>%1 n&apos;est pas un dossier : aucune image de photo-finish n&apos;est écrite</translation>
    </message>
</context>
<context>
    <name>OutputFolderLock</name>
    <message>
        <location filename="../output/outputfolderlock.cpp" line="+86"/>
        <source>unreadable lock %1 taken over</source>
        <translation>verrou illisible %1 repris</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>lock %1 of process %2, which no longer runs, taken over</source>
        <translation>verrou %1 du processus %2, qui ne tourne plus, repris</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>cannot lock output folder %1: %2 is not a regular file; remove it</source>
        <translation>impossible de verrouiller le dossier de sortie %1 : %2 n&apos;est pas un fichier ordinaire ; supprimez-le</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>output folder %1 is already being published by %2 (process %3 on %4)</source>
        <translation>le dossier de sortie %1 est déjà publié par %2 (processus %3 sur %4)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>cannot lock output folder %1</source>
        <translation>impossible de verrouiller le dossier de sortie %1</translation>
    </message>
</context>
<context>
    <name>Publisher</name>
    <message>
        <location filename="../publishing/engine.cpp" line="+49"/>
        <source>cannot read competition %1: %2</source>
        <translation>impossible de lire la compétition %1 : %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>competition %1 does not exist in database %2</source>
        <translation>la compétition %1 n&apos;existe pas dans la base de données %2</translation>
    </message>
    <message>
        <location filename="../publishing/publisher.cpp" line="+105"/>
        <source>no output folder given</source>
        <translation>aucun dossier de sortie indiqué</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>cannot create output folder %1</source>
        <translation>impossible de créer le dossier de sortie %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>cannot write into output folder %1</source>
        <translation>impossible d&apos;écrire dans le dossier de sortie %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the web page needs the JSON documents</source>
        <translation>la page web a besoin des documents JSON</translation>
    </message>
    <message>
        <location filename="../publishing/engine.cpp" line="+17"/>
        <source>cannot connect to database %1 on %2:%3: %4</source>
        <translation>impossible de se connecter à la base de données %1 sur %2:%3 : %4</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>change monitor cannot log in as %1: %2</source>
        <translation>le suivi des modifications ne peut pas se connecter en tant que %1 : %2</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>created web page</source>
        <translation>page web créée</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cannot write the web page into %1</source>
        <translation>impossible d&apos;écrire la page web dans %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../session/databasesession.cpp" line="+27"/>
        <source>Connectie met de database verloren ...
Nieuwe poging in %1 seconden.</source>
        <translation>Connexion à la base de données perdue ...
Nouvelle tentative dans %1 secondes.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sluit het programma</source>
        <translation>Fermer le programme</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>database connection lost: %1</source>
        <translation>connexion à la base de données perdue : %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>database connection restored</source>
        <translation>connexion à la base de données rétablie</translation>
    </message>
    <message>
        <location filename="../documents/sections/formatting.cpp" line="+41"/>
        <source>DIS</source>
        <translation>DIS</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+56"/>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <location line="-52"/>
        <location line="+54"/>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>no reaction time</source>
        <translation>pas de temps de réaction</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RUP</source>
        <translation>RUP</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DQ</source>
        <translation>DQ</translation>
    </message>
</context>
<context>
    <name>TargetsDialog</name>
    <message>
        <location filename="../ui/targetsdialog.cpp" line="+34"/>
        <source>Meer servers</source>
        <translation>Autres serveurs</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Elke server krijgt dezelfde bestanden als de server van het venster, elk op zijn eigen tempo.</source>
        <translation>Chaque serveur reçoit les mêmes fichiers que le serveur de la fenêtre, chacun à son propre rythme.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Toevoegen</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Verwijderen</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Letters, cijfers, &quot;-&quot; en &quot;_&quot;; de naam staat voor zijn regels in de console</source>
        <translation>Lettres, chiffres, « - » et « _ » ; le nom précède ses lignes dans la console</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>SFTP: inloggen met deze sleutel in plaats van het wachtwoord</source>
        <translation>SFTP : se connecter avec cette clé au lieu du mot de passe</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>SFTP: de bekende hostsleutels; leeg: het eigen bestand van het programma</source>
        <translation>SFTP : les clés d&apos;hôte connues ; vide : le fichier propre au programme</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SFTP: aanvaard de server met deze vingerafdruk (SHA256:...) en onthoud zijn sleutel</source>
        <translation>SFTP : accepter le serveur avec cette empreinte (SHA256:...) et retenir sa clé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Naam:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Sleutelbestand:</source>
        <translation>Fichier de clé :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wachtwoord van de sleutel:</source>
        <translation>Phrase secrète de la clé :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bekende hosts:</source>
        <translation>Hôtes connus :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hostsleutel:</source>
        <translation>Clé d&apos;hôte :</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>(nieuw)</source>
        <translation>(nouveau)</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Server %1: een naam bestaat uit letters, cijfers, &quot;-&quot; en &quot;_&quot;</source>
        <translation>Serveur %1 : un nom se compose de lettres, de chiffres, « - » et « _ »</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>De naam %1 is twee keer gegeven</source>
        <translation>Le nom %1 est donné deux fois</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Server %1: er is geen adres opgegeven</source>
        <translation>Serveur %1 : aucune adresse n&apos;est indiquée</translation>
    </message>
</context>
<context>
    <name>UpdateDatabaseContentThread</name>
    <message>
        <location filename="../changes/changemonitor.cpp" line="+195"/>
        <source>the change monitor&apos;s query failed</source>
        <translation>la requête du suivi des modifications a échoué</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>change monitor logged in again as %1</source>
        <translation>le suivi des modifications est de nouveau connecté en tant que %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>change monitor cannot log in as %1: %2</source>
        <translation>le suivi des modifications ne peut pas se connecter en tant que %1 : %2</translation>
    </message>
</context>
<context>
    <name>XMLThread</name>
    <message>
        <location filename="../documents/generationdispatcher.cpp" line="+72"/>
        <source>cannot write %1: %2</source>
        <translation>impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>nothing written: reading the database failed (%1); trying again</source>
        <translation>rien d&apos;écrit : la lecture de la base de données a échoué (%1) ; nouvel essai</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>nothing written: competition %1 no longer exists</source>
        <translation>rien d&apos;écrit : la compétition %1 n&apos;existe plus</translation>
    </message>
</context>
</TS>
