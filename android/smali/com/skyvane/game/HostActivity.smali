# HostActivity: the app's one screen. A full-screen WebView plays the phone build from the APK's assets (see
# AssetServer); the back key, pausing and resuming are handed to the page's window.skyvaneHost, and the page
# reaches the phone through window.SkyvaneAndroid (GameBridge).
#
# Every framework method the app's smali calls or overrides, with the API level that brought it. The minimum SDK is
# 24, and there is no android.jar here to check against at build time, so this table is the check: the package
# test fails when the code names a framework method that is missing here or listed above 24.
#
#   framework method (the class the code names)               API
#   Activity.<init>                                              1
#   Activity.onCreate                                            1
#   Activity.onResume                                            1
#   Activity.onPause                                             1
#   Activity.onDestroy                                           1
#   Activity.onWindowFocusChanged                                1
#   Activity.onBackPressed (overridden)                          5
#   Activity.getAssets (from Context)                            1
#   Activity.getWindow                                           1
#   Activity.setContentView(View)                                1
#   Activity.moveTaskToBack                                      1
#   Activity.runOnUiThread                                       1
#   Activity.startActivity(Intent)                               1
#   Window.getDecorView                                          1
#   View.setSystemUiVisibility (flags up to IMMERSIVE_STICKY: 19) 11
#   View.post                                                    1
#   View.performHapticFeedback(int) (VIRTUAL_KEY: 5)             3
#   WebView.<init>(Context)                                      1
#   WebView.getSettings                                          1
#   WebView.setWebViewClient                                     1
#   WebView.addJavascriptInterface (@JavascriptInterface: 17)    1
#   WebView.setBackgroundColor (from View)                       1
#   WebView.setKeepScreenOn (from View)                          1
#   WebView.loadUrl(String)                                      1
#   WebView.evaluateJavascript                                  19
#   WebView.onPause                                             11
#   WebView.onResume                                            11
#   WebView.pauseTimers                                          1
#   WebView.resumeTimers                                         1
#   WebView.destroy                                              1
#   WebSettings.setJavaScriptEnabled                             1
#   WebSettings.setDomStorageEnabled                             7
#   WebSettings.setAllowFileAccess                               3
#   WebSettings.setAllowContentAccess                           11
#   WebViewClient.<init>                                         1
#   WebViewClient.shouldInterceptRequest(WebView, WebResourceRequest) (overridden) 21
#   WebViewClient.shouldOverrideUrlLoading(WebView, WebResourceRequest) (overridden) 24
#   WebResourceRequest.getUrl                                   21
#   WebResourceResponse.<init>(String, String, InputStream)     11
#   ServiceWorkerController.getInstance                         24
#   ServiceWorkerController.setServiceWorkerClient              24
#   ServiceWorkerClient.<init>                                  24
#   ServiceWorkerClient.shouldInterceptRequest (overridden)     24
#   AssetManager.open(String)                                    1
#   Uri.getScheme                                                1
#   Uri.getHost                                                  1
#   Uri.getPath                                                  1
#   Intent.<init>(String, Uri)                                   1
#   Object.<init>                                                1
#   String.equals                                                1
#   String.concat                                                1
#   String.startsWith                                            1
#   String.endsWith                                              1
#   String.contains                                              1
.class public final Lcom/skyvane/game/HostActivity;
.super Landroid/app/Activity;

# The scripts each event runs in the page are written out where they are used: the page's window.skyvaneHost
# (back, pause, resume), which a page still loading does not have yet; then they do nothing, except Back, which
# leaves the app, so the key is never dead.

.field private web:Landroid/webkit/WebView;

.method public constructor <init>()V
    .locals 0
    invoke-direct {p0}, Landroid/app/Activity;-><init>()V
    return-void
.end method

.method protected onCreate(Landroid/os/Bundle;)V
    .locals 4
    invoke-super {p0, p1}, Landroid/app/Activity;->onCreate(Landroid/os/Bundle;)V

    invoke-virtual {p0}, Landroid/app/Activity;->getAssets()Landroid/content/res/AssetManager;
    move-result-object v0

    # The page's service worker fetches through its own client: it gets the same files as the page.
    invoke-static {}, Landroid/webkit/ServiceWorkerController;->getInstance()Landroid/webkit/ServiceWorkerController;
    move-result-object v1
    new-instance v2, Lcom/skyvane/game/WorkerClient;
    invoke-direct {v2, v0}, Lcom/skyvane/game/WorkerClient;-><init>(Landroid/content/res/AssetManager;)V
    invoke-virtual {v1, v2}, Landroid/webkit/ServiceWorkerController;->setServiceWorkerClient(Landroid/webkit/ServiceWorkerClient;)V

    new-instance v1, Landroid/webkit/WebView;
    invoke-direct {v1, p0}, Landroid/webkit/WebView;-><init>(Landroid/content/Context;)V
    iput-object v1, p0, Lcom/skyvane/game/HostActivity;->web:Landroid/webkit/WebView;

    new-instance v2, Lcom/skyvane/game/PageClient;
    invoke-direct {v2, p0, v0}, Lcom/skyvane/game/PageClient;-><init>(Landroid/app/Activity;Landroid/content/res/AssetManager;)V
    invoke-virtual {v1, v2}, Landroid/webkit/WebView;->setWebViewClient(Landroid/webkit/WebViewClient;)V

    # The game needs script and localStorage (its progress); it reads no file or content URL.
    invoke-virtual {v1}, Landroid/webkit/WebView;->getSettings()Landroid/webkit/WebSettings;
    move-result-object v2
    const/4 v3, 0x1
    invoke-virtual {v2, v3}, Landroid/webkit/WebSettings;->setJavaScriptEnabled(Z)V
    invoke-virtual {v2, v3}, Landroid/webkit/WebSettings;->setDomStorageEnabled(Z)V
    const/4 v3, 0x0
    invoke-virtual {v2, v3}, Landroid/webkit/WebSettings;->setAllowFileAccess(Z)V
    invoke-virtual {v2, v3}, Landroid/webkit/WebSettings;->setAllowContentAccess(Z)V

    new-instance v2, Lcom/skyvane/game/GameBridge;
    invoke-direct {v2, p0, v1}, Lcom/skyvane/game/GameBridge;-><init>(Landroid/app/Activity;Landroid/view/View;)V
    const-string v3, "SkyvaneAndroid"
    invoke-virtual {v1, v2, v3}, Landroid/webkit/WebView;->addJavascriptInterface(Ljava/lang/Object;Ljava/lang/String;)V

    # The loading screen's sky blue before the first paint, and no screen timeout while the game is shown.
    const v3, -0xe2b06f  # 0xff1d4f91, opaque #1d4f91
    invoke-virtual {v1, v3}, Landroid/webkit/WebView;->setBackgroundColor(I)V
    const/4 v3, 0x1
    invoke-virtual {v1, v3}, Landroid/webkit/WebView;->setKeepScreenOn(Z)V
    invoke-virtual {p0, v1}, Landroid/app/Activity;->setContentView(Landroid/view/View;)V

    const-string v3, "https://appassets.androidplatform.net/"
    invoke-virtual {v1, v3}, Landroid/webkit/WebView;->loadUrl(Ljava/lang/String;)V
    return-void
.end method

# Runs one of the scripts above in the page; its result is not needed.
.method private tellPage(Ljava/lang/String;)V
    .locals 2
    iget-object v0, p0, Lcom/skyvane/game/HostActivity;->web:Landroid/webkit/WebView;
    if-eqz v0, :none
    const/4 v1, 0x0
    invoke-virtual {v0, p1, v1}, Landroid/webkit/WebView;->evaluateJavascript(Ljava/lang/String;Landroid/webkit/ValueCallback;)V
    :none
    return-void
.end method

.method protected onResume()V
    .locals 1
    invoke-super {p0}, Landroid/app/Activity;->onResume()V
    iget-object v0, p0, Lcom/skyvane/game/HostActivity;->web:Landroid/webkit/WebView;
    invoke-virtual {v0}, Landroid/webkit/WebView;->onResume()V
    invoke-virtual {v0}, Landroid/webkit/WebView;->resumeTimers()V
    return-void
.end method

# The game pauses first (its script is queued before the page's timers stop), then the WebView.
.method protected onPause()V
    .locals 1
    const-string v0, "window.skyvaneHost && skyvaneHost.pause && skyvaneHost.pause()"
    invoke-direct {p0, v0}, Lcom/skyvane/game/HostActivity;->tellPage(Ljava/lang/String;)V
    iget-object v0, p0, Lcom/skyvane/game/HostActivity;->web:Landroid/webkit/WebView;
    invoke-virtual {v0}, Landroid/webkit/WebView;->onPause()V
    invoke-virtual {v0}, Landroid/webkit/WebView;->pauseTimers()V
    invoke-super {p0}, Landroid/app/Activity;->onPause()V
    return-void
.end method

# Losing the window (the notification shade, a dialog, another app in split screen) pauses the game as losing
# focus does in a browser; getting it back resumes it and hides the system bars again.
.method public onWindowFocusChanged(Z)V
    .locals 2
    invoke-super {p0, p1}, Landroid/app/Activity;->onWindowFocusChanged(Z)V
    if-eqz p1, :lost
    invoke-virtual {p0}, Landroid/app/Activity;->getWindow()Landroid/view/Window;
    move-result-object v0
    invoke-virtual {v0}, Landroid/view/Window;->getDecorView()Landroid/view/View;
    move-result-object v0
    # LAYOUT_STABLE | LAYOUT_HIDE_NAVIGATION | LAYOUT_FULLSCREEN | HIDE_NAVIGATION | FULLSCREEN | IMMERSIVE_STICKY:
    # no status or navigation bar; a swipe from the edge shows them for a moment.
    const/16 v1, 0x1706
    invoke-virtual {v0, v1}, Landroid/view/View;->setSystemUiVisibility(I)V
    const-string v0, "window.skyvaneHost && skyvaneHost.resume && skyvaneHost.resume()"
    invoke-direct {p0, v0}, Lcom/skyvane/game/HostActivity;->tellPage(Ljava/lang/String;)V
    return-void
    :lost
    const-string v0, "window.skyvaneHost && skyvaneHost.pause && skyvaneHost.pause()"
    invoke-direct {p0, v0}, Lcom/skyvane/game/HostActivity;->tellPage(Ljava/lang/String;)V
    return-void
.end method

# The back key belongs to the game (it closes an open screen, or leaves through SkyvaneAndroid.exitApp at the
# menu), so the activity's own handling - finishing - is not called.
.method public onBackPressed()V
    .locals 1
    const-string v0, "window.skyvaneHost && skyvaneHost.back ? skyvaneHost.back() : SkyvaneAndroid.exitApp()"
    invoke-direct {p0, v0}, Lcom/skyvane/game/HostActivity;->tellPage(Ljava/lang/String;)V
    return-void
.end method

.method protected onDestroy()V
    .locals 1
    iget-object v0, p0, Lcom/skyvane/game/HostActivity;->web:Landroid/webkit/WebView;
    invoke-virtual {v0}, Landroid/webkit/WebView;->destroy()V
    invoke-super {p0}, Landroid/app/Activity;->onDestroy()V
    return-void
.end method
